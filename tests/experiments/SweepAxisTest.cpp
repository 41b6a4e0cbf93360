#include "experiments/SweepAxis.h"

#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

struct RangeCase {
    const char* name;
    const char* text;
    // Compared as text, so digits and separators count: "1.00" and "1" would differ.
    QStringList values;
};

class SweepAxisReads : public testing::TestWithParam<RangeCase> {};

TEST_P(SweepAxisReads, TheValuesAsDecimalText) {
    const SweepAxis axis = ParseSweepAxis(QString::fromUtf8(GetParam().text), 1000);
    EXPECT_EQ(axis.values, GetParam().values);
}

// With a semicolon as separator, commas stay inside the values, while in a range they come out as
// points. The part with the most decimals sets the scale: 1:2:0.25 starts at "1.00". In 1:10:4 the
// value after 9 would be 13, past the end, so the list stops at 9.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepAxisReads,
    testing::Values(RangeCase{"List", "capacityP=5,10,15,20,25", {"5", "10", "15", "20", "25"}},
                    RangeCase{"ListWithDecimalCommas", "lambda1=0,05;0,1", {"0,05", "0,1"}},
                    RangeCase{"ListOfWords", "failures=on,off", {"on", "off"}},
                    RangeCase{"IntegerRange", "capacityP=5:25:5", {"5", "10", "15", "20", "25"}},
                    // Float steps would give 0.060000000000000005 and might lose the end.
                    RangeCase{"DecimalRangeHitsItsEndExactly",
                              "lambda1=0.05:0.10:0.01",
                              {"0.05", "0.06", "0.07", "0.08", "0.09", "0.10"}},
                    RangeCase{"StepPastTheEndStopsBelowIt", "t2=1:10:4", {"1", "5", "9"}},
                    RangeCase{
                        "ScaleOfTheFinestPart", "t4=1:2:0.25", {"1.00", "1.25", "1.50", "1.75", "2.00"}},
                    RangeCase{"NegativeStart", "t4=-0.2:0.1:0.1", {"-0.2", "-0.1", "0.0", "0.1"}},
                    RangeCase{"CommaInARange", "lambda1=0,05:0,07:0,01", {"0.05", "0.06", "0.07"}},
                    RangeCase{"OneValueRange", "packets=7:7:1", {"7"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* text;
    const char* reason;
};

class SweepAxisRejects : public testing::TestWithParam<BadCase> {};

TEST_P(SweepAxisRejects, WithAReasonNamingTheValue) {
    try {
        ParseSweepAxis(QString::fromUtf8(GetParam().text), 100);
        FAIL() << "accepted";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SweepTextRejected);
        EXPECT_EQ(error.message().toStdString(), GetParam().reason);
    }
}

// The count takes in both ends, so 0:1000000:1 has 1000001 values. The last row must be counted by
// arithmetic, since a list of that length could not be built first.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepAxisRejects,
    testing::Values(BadCase{"NoName", "=1,2", "'=1,2' is not NAME=LIST or NAME=START:END:STEP"},
                    BadCase{"BlankName", " \f=1", "' \f=1' is not NAME=LIST or NAME=START:END:STEP"},
                    BadCase{"NoEquals", "capacityP", "'capacityP' is not NAME=LIST or NAME=START:END:STEP"},
                    BadCase{"EmptyListValue", "t2=1,,3", "the list '1,,3' has an empty value"},
                    BadCase{"TwoColons", "t2=1:3", "'1:3' is neither a list nor a range START:END:STEP"},
                    BadCase{"ZeroStep", "t2=1:3:0", "the step '0' is not above 0"},
                    BadCase{"EndBelowStart", "t2=5:1:1", "the end '1' lies below the start '5'"},
                    BadCase{"ExponentInARange", "lambda1=1e-2:0.1:0.01",
                            "'1e-2' is not a plain decimal number (the start of the range)"},
                    BadCase{"HexInARange", "t2=$10:$20:1",
                            "'$10' is not a plain decimal number (the start of the range)"},
                    BadCase{"TooManyRangeValues", "t2=0:1000000:1",
                            "the range 0:1000000:1 has 1000001 values, more than the 100 a sweep may take"},
                    BadCase{"HugeRangeRefusedBeforeMakingIt", "t2=0:900000000000000000:1",
                            "the range 0:900000000000000000:1 has 900000000000000001 values, more than the "
                            "100 a sweep may take"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test
