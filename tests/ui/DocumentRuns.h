#pragma once
// What a reader of the report box sees, as comparable text: each paragraph
// as runs of text with the attributes the box can carry (family, size,
// colour, bold, italic, underline). Runs of equal attributes are joined, so
// two documents compare equal however their fragments happen to be cut.

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace packetsim::test {

inline QString RunAttributes(const QTextCharFormat& format) {
    const QFont font = format.font();
    return QStringLiteral("%1 %2pt %3%4%5%6")
        .arg(font.families().value(0, font.family()))
        .arg(font.pointSizeF())
        .arg(format.foreground().color().name())
        .arg(font.bold() ? QStringLiteral(" bold") : QString())
        .arg(font.italic() ? QStringLiteral(" italic") : QString())
        .arg(font.underline() ? QStringLiteral(" underline") : QString());
}

inline QStringList DocumentRuns(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList runs;
        QString attributes;
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString these = RunAttributes(fragment.charFormat());
            if (these != attributes && !text.isEmpty()) {
                runs.append(QStringLiteral("[%1] %2").arg(attributes, text));
                text.clear();
            }
            attributes = these;
            text += fragment.text();
        }
        if (!text.isEmpty()) {
            runs.append(QStringLiteral("[%1] %2").arg(attributes, text));
        }
        lines.append(runs.join(QStringLiteral(" | ")));
    }
    return lines;
}

} // namespace packetsim::test
