// The assignment's text and the series window's defaults tell a student the
// same thing: the values task 3 prescribes are the window's, they lie on both
// sides of the saturation the theory computes for the initial fields (else
// the threshold the task asks for cannot be found from them), the text names
// the two values the threshold lies between, and the failure probability it
// states is the model's.

#include "experiments/SeriesInput.h"
#include "theory/TickLaws.h"
#include "theory/TickTheory.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

constexpr auto EP = static_cast<std::size_t>(Field::EP);
constexpr auto T1 = static_cast<std::size_t>(Field::T1);

QString AssignmentSource() {
    QFile file(QStringLiteral(PACKETSIM_SOURCE_DIR "/assets/Zadanie2.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // The source is wrapped at will; the test reads it as a browser would.
    return QString::fromUtf8(file.readAll()).simplified();
}

QString Comma(double value) {
    return QString::number(value, 'g', 6).replace(u'.', u',');
}

TEST(AssignmentTextTest, TaskThreeStraddlesSaturationAndNamesItsBracket) {
    const QString text = AssignmentSource();
    const QString listed = AssignmentValues(T1, u',');
    EXPECT_TRUE(text.contains(QStringLiteral("Lambda1 = ") + listed)) << listed.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("значения ") + listed)) << listed.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("значения ") + AssignmentValues(EP, u',')));

    std::vector<double> values;
    for (const QString& item : AssignmentValues(T1, u'.').split(u';')) {
        bool ok = false;
        values.push_back(item.trimmed().toDouble(&ok));
        ASSERT_TRUE(ok) << item.toStdString();
    }
    const auto saturation = TickTheoryOf(TheoryInput::defaults()).saturationLambda1;
    ASSERT_TRUE(saturation.has_value());
    // Lambda1 is the mean gap: values above the saturation keep queue A short.
    const auto above = std::count_if(values.begin(), values.end(), [&](double v) { return v > *saturation; });
    EXPECT_GE(above, 2);
    EXPECT_GE(static_cast<long>(values.size()) - above, 2);
    ASSERT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    const double upper = values[static_cast<std::size_t>(above) - 1];
    const double lower = values[static_cast<std::size_t>(above)];
    EXPECT_TRUE(text.contains(QStringLiteral("между %1 и %2").arg(Comma(upper), Comma(lower))))
        << Comma(upper).toStdString() << " " << Comma(lower).toStdString();
}

TEST(AssignmentTextTest, StatesTheModelsFailureProbability) {
    const QString percent = QString::number(100 * FailureProbability(), 'f', 1).replace(u'.', u',');
    EXPECT_TRUE(AssignmentSource().contains(QStringLiteral("1 − Φ(2) ≈ %1 %").arg(percent)))
        << percent.toStdString();
}

TEST(AssignmentTextTest, EndsWithQuestionsForTheReport) {
    const QString text = AssignmentSource();
    const auto questions = text.lastIndexOf(QStringLiteral("<b>Вопросы для отчёта</b>"));
    ASSERT_GE(questions, 0);
    EXPECT_EQ(text.indexOf(QStringLiteral("<b>"), questions + 1), -1) << "a section follows the questions";
    for (const char* series : {"Серия прогонов", "Ctrl+E", "Добавить в отчёт", "Параметр «Сбои»", "Разность",
                               "гистограмма по прогонам", "Прогонов в точке"}) {
        EXPECT_TRUE(text.left(questions).contains(QString::fromUtf8(series))) << series;
    }
}

} // namespace
} // namespace packetsim::test
