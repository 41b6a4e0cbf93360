#include "batch/KeyDocument.h"

#include "batch/RtfBlocks.h"
#include "experiments/Figures.h"

#include <algorithm>
#include <cmath>

namespace packetsim {

namespace {

// A4 across, margins of 2 cm, in twips.
constexpr int PageWidth = 16838;
constexpr int PageHeight = 11906;
constexpr int Margin = 1134;
constexpr int TextWidth = PageWidth - 2 * Margin;
constexpr int PointColumn = 2400;

QString FieldsText(const Variant& variant) {
    QStringList fields;
    for (std::size_t parameter = 0; parameter < ParameterCount; ++parameter) {
        fields.append(ParameterCaption(parameter) + QStringLiteral(" = ") +
                      DecimalComma(variant.parameters.texts[parameter]));
    }
    fields.append(ParameterCaption(FailuresParameter) + QStringLiteral(": ") +
                  ValueCaption(FailuresParameter, ParameterValue(variant.parameters, FailuresParameter)));
    return fields.join(QStringLiteral("; "));
}

QString TaskHeading(const KeyRow& row) {
    QString heading = QStringLiteral("Задание %1: ").arg(row.task);
    if (row.parameter == QLatin1String("runs")) {
        return heading + QStringLiteral("разброс при n прогонах (эталон — точка варианта; интервал — "
                                        "эталона, а не среднего из n прогонов)");
    }
    const auto parameter = ParameterOfOption(row.parameter);
    return heading + (parameter ? ParameterCaption(*parameter) : row.parameter);
}

QString PointText(const KeyRow& row) {
    const auto parameter = ParameterOfOption(row.parameter);
    if (!parameter) {
        return QStringLiteral("n = ") + row.value;
    }
    return *parameter == FailuresParameter ? ValueCaption(*parameter, row.value) : DecimalComma(row.value);
}

// One task's rows (same student and task, point by point, figure by figure).
void AppendTask(QByteArray& out, const std::vector<const KeyRow*>& rows) {
    const KeyRow& first = *rows.front();
    const std::vector<std::string>& figures = TaskFigures(first.task);
    AppendRtfParagraph(out, TaskHeading(first), {.bold = true, .spaceBefore = 160, .spaceAfter = 60});
    const int column = (TextWidth - PointColumn) / static_cast<int>(std::max<std::size_t>(figures.size(), 1));
    std::vector<int> widths{PointColumn};
    widths.insert(widths.end(), figures.size(), column);
    const auto parameter = ParameterOfOption(first.parameter);
    QStringList heads{parameter ? ParameterCaption(*parameter) : QStringLiteral("Прогонов")};
    for (const std::string& figure : figures) {
        heads.append(FigureLabel(figure));
    }
    AppendRtfTableRow(out, widths, heads, {.halfPoints = 20, .bold = true});
    for (std::size_t at = 0; at < rows.size();) {
        QStringList cells{PointText(*rows[at])};
        const QString value = rows[at]->value;
        for (; at < rows.size() && rows[at]->value == value; ++at) {
            cells.append(ReferenceText(rows[at]->mean, rows[at]->low, rows[at]->high));
        }
        AppendRtfTableRow(out, widths, cells, {.halfPoints = 20});
    }
}

void AppendStudent(QByteArray& out, const Variant& variant, const std::vector<const KeyRow*>& rows) {
    AppendRtfParagraph(out,
                       variant.student.name + QStringLiteral(", ") + variant.student.group +
                           QStringLiteral(" (") + variant.student.id + u')',
                       {.halfPoints = 28, .bold = true, .spaceAfter = 80});
    QString seed = rows.empty() ? QString() : QStringLiteral(" Зерно ключа: %1.").arg(rows.front()->seed);
    AppendRtfParagraph(out, FieldsText(variant) + u'.' + seed, {.halfPoints = 20, .spaceAfter = 60});
    for (std::size_t at = 0; at < rows.size();) {
        std::vector<const KeyRow*> task;
        const int number = rows[at]->task;
        for (; at < rows.size() && rows[at]->task == number; ++at) {
            task.push_back(rows[at]);
        }
        AppendTask(out, task);
    }
}

} // namespace

QString ReferenceText(double mean, double low, double high) {
    const double half = (high - low) / 2;
    int decimals = 2;
    if (std::isfinite(half) && half > 0) {
        decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(half))), 0, 6);
    }
    const auto number = [decimals](double value) {
        QString text = QString::number(value, 'f', decimals);
        // A bound a hair below zero would read as a negative share.
        if (text.toDouble() == 0) {
            text = QString::number(0.0, 'f', decimals);
        }
        return DecimalComma(text);
    };
    return number(mean) + QStringLiteral(" [") + number(low) + QStringLiteral("; ") + number(high) + u']';
}

QByteArray WriteKeyDocument(const std::vector<Variant>& variants, const std::vector<KeyRow>& rows,
                            std::uint64_t runs) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\n"
                     "{\\stylesheet{\\s0\\lang1049 Normal;}}\n";
    out += "\\paperw" + QByteArray::number(PageWidth) + "\\paperh" + QByteArray::number(PageHeight) +
           "\\landscape\\margl" + QByteArray::number(Margin) + "\\margr" + QByteArray::number(Margin) +
           "\\margt" + QByteArray::number(Margin) + "\\margb" + QByteArray::number(Margin) + '\n';
    const QString assignment = variants.empty() ? QString() : variants.front().assignment;
    AppendRtfParagraph(out, QStringLiteral("Ключ к заданию %1 — для преподавателя").arg(assignment),
                       {.halfPoints = 32, .bold = true, .spaceAfter = 120});
    AppendRtfParagraph(
        out,
        QStringLiteral("Эталон каждой точки — среднее %1 прогонов, в скобках — его 95 % доверительный "
                       "интервал. Общие случайные числа: прогон k каждой точки студента идёт из потока с "
                       "зерном «зерно ключа + k»; зерно ключа выводится из варианта, но это не зерно "
                       "студента, так что ключ не повторяет его прогонов. Среднее студента из n прогонов "
                       "сравнивайте с эталоном в пределах его собственного интервала, который шире.")
            .arg(runs),
        {.halfPoints = 20, .spaceAfter = 120});
    bool first = true;
    for (const Variant& variant : variants) {
        std::vector<const KeyRow*> own;
        for (const KeyRow& row : rows) {
            if (row.student == variant.student.id) {
                own.push_back(&row);
            }
        }
        if (!first) {
            out += "\\page\n";
        }
        first = false;
        AppendStudent(out, variant, own);
    }
    out += "}\n";
    return out;
}

} // namespace packetsim
