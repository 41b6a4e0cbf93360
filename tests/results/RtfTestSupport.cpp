#include "RtfTestSupport.h"

#include "richtext/RichTextFile.h"
#include "support/GuiEnvironment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace packetsim::test {

namespace {

[[maybe_unused]] ::testing::Environment* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment("results_tests"));

QString SourceRoot() {
    return QStringLiteral(PACKETSIM_SOURCE_DIR);
}

RunFormat FormatOf(const QTextCharFormat& format, const QString& text) {
    RunFormat run;
    run.text = text;
    const QStringList families = format.fontFamilies().toStringList();
    run.family = families.isEmpty() ? QString() : families.front();
    run.points = format.fontPointSize();
    // Without a brush the colour stays invalid, which separates the automatic colour from an
    // explicit black.
    if (format.foreground().style() != Qt::NoBrush) {
        run.color = format.foreground().color();
    }
    // Weights from DemiBold upwards count as bold, so a heavier face than Bold passes as well.
    run.bold = format.fontWeight() >= QFont::DemiBold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    return run;
}

} // namespace

QString DataPath(const QString& name) {
    return QDir::cleanPath(SourceRoot() + "/tests/results/data/" + name);
}
QString AssetPath(const QString& name) {
    return QDir::cleanPath(SourceRoot() + "/assets/" + name);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString DocumentText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

std::vector<RunFormat> Runs(const QTextDocument& document) {
    std::vector<RunFormat> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Separators go between blocks, so three blocks give two of them and an empty document
        // gives no runs at all.
        if (block != document.begin()) {
            RunFormat separator;
            separator.text = QStringLiteral("\n");
            runs.push_back(separator);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            runs.push_back(FormatOf(it.fragment().charFormat(), it.fragment().text()));
        }
    }
    return runs;
}

RunFormat FormatAt(const QTextDocument& document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor reports the format of the character before it, hence the step past the wanted one.
    // At a paragraph break this would land at the start of the next block, so callers should pass
    // positions of text characters.
    cursor.setPosition(position + 1);
    return FormatOf(cursor.charFormat(), document.characterAt(position));
}

std::unique_ptr<QTextDocument> ReportDocument(int reports) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    navy.setFontFamilies({QStringLiteral("Courier New")});
    navy.setFontPointSize(11);
    for (int i = 0; i < reports; ++i) {
        const QStringList lines = {
            QStringLiteral("5/3/24 2:07:09 pm Работа модели закончена. Результаты:"),
            QStringLiteral("время работы резервной аппаратуры = 1234.50"),
            QStringLiteral("вероятность подключ резерв. = 12.34%"),
            QStringLiteral("средняя длина очередей A = 0.25"),
            QStringLiteral("средняя длина очередей B = 1.75"),
            QStringLiteral(" ---------- СТАТИСТИКА: ------------- "),
            QStringLiteral("t1: среднее знач = 10.02 станд. отклонен = 9.87"),
            QStringLiteral(" ----------------------- "),
            QStringLiteral("затраченное время =  4021"),
            QStringLiteral("Сбоев АВ1, АВ2, ВС1, ВС2 = 3  0  12  7"),
            QStringLiteral("==============================================="),
            QString(),
        };
        for (const QString& line : lines) {
            cursor.insertText(line, navy);
            // Passing the format here keeps empty lines in navy as well. A block follows every
            // line, so two reports of 12 lines end in 25 blocks, the last one empty.
            cursor.insertBlock(QTextBlockFormat(), navy);
        }
    }
    return document;
}

std::unique_ptr<QTextDocument> ReadDocument(const QByteArray& contents) {
    auto document = std::make_unique<QTextDocument>();
    // An AppError passes through to the caller, and the half-made document is released on the way.
    ReadRichText(contents, *document);
    return document;
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const QString& path) : previous_(QDir::currentPath()) {
    EXPECT_TRUE(QDir::setCurrent(path)) << path.toStdString();
}
ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    QDir::setCurrent(previous_);
}

QStringList EntriesOf(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

} // namespace packetsim::test
