// The series window's reading of its values field and of the main window's
// fields: the values as the fields read them, and for a text it cannot take
// the window's own message, in Russian, naming the field, the value and
// what is wrong.

#include "experiments/SeriesInput.h"

#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

constexpr auto EP = static_cast<std::size_t>(Field::EP);
constexpr auto T1 = static_cast<std::size_t>(Field::T1);
constexpr auto T4 = static_cast<std::size_t>(Field::T4);
constexpr auto Paket = static_cast<std::size_t>(Field::Paket);

struct ValuesCase {
    const char* name;
    std::size_t parameter;
    const char* typed;
    QChar separator;
    QStringList values;
};

class SeriesValuesRead : public testing::TestWithParam<ValuesCase> {};

TEST_P(SeriesValuesRead, AsTheMainWindowsFieldReadsThem) {
    const ValuesCase& c = GetParam();
    const SeriesAxis axis = ReadSeriesAxis(c.parameter, QString::fromUtf8(c.typed), c.separator);
    EXPECT_EQ(axis.parameter, c.parameter);
    EXPECT_EQ(axis.axis.values, c.values);
}

// A number of a fractional parameter is one number whether its decimal part
// follows "." or ","; it reaches the field with the regional separator.
INSTANTIATE_TEST_SUITE_P(
    Table, SeriesValuesRead,
    testing::Values(
        ValuesCase{"CountRange", EP, "5:25:5", u',', {"5", "10", "15", "20", "25"}},
        ValuesCase{"CountList", EP, " 5, 10 ,15 ", u',', {"5", "10", "15"}},
        ValuesCase{"RangeWithPointsUnderCommas",
                   T1,
                   "0.05:0.1:0.01",
                   u',',
                   {"0,05", "0,06", "0,07", "0,08", "0,09", "0,10"}},
        ValuesCase{"RangeWithCommasUnderCommas", T1, "0,05:0,07:0,01", u',', {"0,05", "0,06", "0,07"}},
        ValuesCase{"RangeWithCommasUnderPoints", T1, "0,05:0,07:0,01", u'.', {"0.05", "0.06", "0.07"}},
        ValuesCase{"ListWithCommasUnderCommas", T1, "0,1; 0,08; 0,06", u',', {"0,1", "0,08", "0,06"}},
        ValuesCase{"ListWithPointsUnderCommas", T1, "0.1, 0.08", u',', {"0,1", "0,08"}},
        ValuesCase{"NegativeFraction", T4, "-0,5:0,5:0,5", u',', {"-0,5", "0,0", "0,5"}},
        ValuesCase{"OneValue", Paket, "200", u',', {"200"}},
        ValuesCase{"FailuresBothStates", FailuresParameter, "", u',', {"off", "on"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::size_t parameter;
    const char* typed;
    ErrorKind kind;
    const char* message;
};

class SeriesValuesRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(SeriesValuesRefused, WithTheWindowsMessage) {
    const RefusedCase& c = GetParam();
    try {
        ReadSeriesAxis(c.parameter, QString::fromUtf8(c.typed), u',');
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.message().toStdString(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeriesValuesRefused,
    testing::Values(
        RefusedCase{"StartAfterEnd", EP, "5:1:1", ErrorKind::SweepTextRejected,
                    "Значения «Ёмкость P»: «5:1:1» — начало 5 больше конца 1."},
        RefusedCase{"TooManyValues", EP, "1:1000000:1", ErrorKind::SweepTooLarge,
                    "Значения «Ёмкость P»: «1:1000000:1» — это 1000000 значений, больше предела в 10000."},
        RefusedCase{"Negative", EP, "-5", ErrorKind::OutOfRange,
                    "Значения «Ёмкость P»: «-5» — «-5» меньше нуля; нужно целое число от 0 до 2147483647."},
        RefusedCase{"NegativeInARange", Paket, "-10:10:10", ErrorKind::OutOfRange,
                    "Значения «Пакетов всего»: «-10:10:10» — «-10» меньше нуля; нужно целое число от 0 до "
                    "2147483647."},
        RefusedCase{"BeyondTheCountsRange", Paket, "3000000000", ErrorKind::IntegerTextRejected,
                    "Значения «Пакетов всего»: «3000000000» — «3000000000» больше 2147483647."},
        RefusedCase{"FractionOfACount", EP, "1.5", ErrorKind::IntegerTextRejected,
                    "Значения «Ёмкость P»: «1.5» — «1.5» не целое число."},
        RefusedCase{"FractionalStepOfACount", EP, "1:2:0,5", ErrorKind::IntegerTextRejected,
                    "Значения «Ёмкость P»: «1:2:0,5» — «0,5» не целое число."},
        RefusedCase{"WordInARange", EP, "1:x:1", ErrorKind::IntegerTextRejected,
                    "Значения «Ёмкость P»: «1:x:1» — «x» не число."},
        RefusedCase{"WordInAList", T1, "0,1;abc", ErrorKind::FloatTextRejected,
                    "Значения «Lambda1»: «0,1;abc» — «abc» не число."},
        RefusedCase{"TwoSeparatorsInOneNumber", T1, "0.1,5;0,2", ErrorKind::FloatTextRejected,
                    "Значения «Lambda1»: «0.1,5;0,2» — «0.1,5» не число."},
        RefusedCase{"StepZero", T4, "1:2:0", ErrorKind::SweepTextRejected,
                    "Значения «t4 (мсек)»: «1:2:0» — шаг 0 должен быть больше нуля."},
        RefusedCase{"TwoParts", EP, "1:5", ErrorKind::SweepTextRejected,
                    "Значения «Ёмкость P»: «1:5» — это не список «1, 2, 5» и не диапазон «от:до:шаг»."},
        RefusedCase{"EmptyItem", EP, "1,,2", ErrorKind::SweepTextRejected,
                    "Значения «Ёмкость P»: «1,,2» — в списке пустое значение."},
        RefusedCase{"Nothing", EP, "  ", ErrorKind::SweepTextRejected,
                    "Значения «Ёмкость P» не заданы: нужен список «1, 2, 5» или диапазон «от:до:шаг»."}),
    [](const auto& info) { return std::string(info.param.name); });

// A list longer than an axis may be: the message gives the count and the limit.
TEST(SeriesValuesLimit, ListLongerThanAnAxisSaysBoth) {
    QStringList many;
    for (std::size_t k = 0; k <= MaxAxisValues; ++k) {
        many.append(QString::number(k));
    }
    try {
        ReadSeriesAxis(EP, many.join(u','), u',');
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepTooLarge);
        EXPECT_EQ(error.message(),
                  QStringLiteral("Значения «Ёмкость P»: «%1» — это 10001 значений, больше предела в 10000.")
                      .arg(many.join(u',')));
    }
}

SeriesPlan PlanOf(std::size_t parameter, const QString& values) {
    SeriesPlan plan;
    plan.base = ModelParameters::defaults();
    plan.formats = LocaleFormats::defaults();
    for (QString& text : plan.base.texts) {
        text.replace(u'.', plan.formats.decimalSeparator);
    }
    plan.axes.push_back(ReadSeriesAxis(parameter, values, plan.formats.decimalSeparator));
    plan.seed = 1;
    return plan;
}

std::string MessageOf(const SeriesPlan& plan) {
    try {
        CheckSeriesInput(plan);
    } catch (const AppError& error) {
        return error.message().toStdString();
    }
    return "no error";
}

// A main-window field that the model refuses is named by its label and
// value, and the main window's own message for it follows unchanged.
TEST(SeriesInputCheck, NamesTheMainWindowsFieldByItsLabel) {
    const struct {
        std::size_t field;
        const char* text;
        const char* message;
    } cases[] = {
        {Paket, "-3", "Поле главного окна «Пакетов всего» = «-3»: Range check error"},
        {static_cast<std::size_t>(Field::T2), "abc",
         "Поле главного окна «t2 (мсек)» = «abc»: 'abc' is not a valid integer value"},
        {T1, "", "Поле главного окна «Lambda1» = «»: '' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SeriesPlan plan = PlanOf(EP, QStringLiteral("1,3"));
        plan.base.texts[c.field] = QString::fromUtf8(c.text);
        EXPECT_EQ(MessageOf(plan), c.message);
    }
    EXPECT_EQ(MessageOf(PlanOf(EP, QStringLiteral("1,3"))), "no error");
}

TEST(SeriesInputCheck, StatesTheLimitsOfPointsAndRuns) {
    SeriesPlan plan = PlanOf(EP, QStringLiteral("1:10000:1"));
    plan.axes.push_back(ReadSeriesAxis(static_cast<std::size_t>(Field::T2), QStringLiteral("1:11:1"), u','));
    EXPECT_EQ(MessageOf(plan), "Серия из 10000 × 11 = 110000 точек — больше предела в 100000 точек.");
    plan = PlanOf(EP, QStringLiteral("1"));
    plan.runsPerPoint = MaxRunsPerPoint + 1;
    EXPECT_EQ(MessageOf(plan), "Прогонов в точке: 100001 — нужно от 1 до 100000.");
    plan.runsPerPoint = MaxRunsPerPoint;
    EXPECT_EQ(MessageOf(plan), "no error");
}

} // namespace
} // namespace packetsim::test
