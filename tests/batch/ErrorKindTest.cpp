// The batch runner's errors are AppErrors of its own kinds, each with the
// finished message its callers print.

#include "batch/OptionValues.h"
#include "batch/ParsedRun.h"
#include "text/AppError.h"

#include <functional>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

struct KindCase {
    const char* name;
    std::function<void()> action;
    ErrorKind kind;
    const char* message;
};

class BatchErrorKind : public testing::TestWithParam<KindCase> {};

TEST_P(BatchErrorKind, CarriesTheMessageTheBatchPrints) {
    try {
        GetParam().action();
        FAIL() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(ErrorKindName(error.kind()), std::string(ErrorKindName(GetParam().kind)));
        EXPECT_EQ(error.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchErrorKind,
    testing::Values(
        KindCase{"OptionValueNamesTheOption",
                 [] { ReadCount(QStringLiteral("runs"), QStringLiteral("abc"), 1); },
                 ErrorKind::OptionRejected, "--runs: 'abc' is not a valid integer value"},
        KindCase{"CountBelowItsMinimum", [] { ReadCount(QStringLiteral("jobs"), QStringLiteral("0"), 1); },
                 ErrorKind::OptionRejected, "--jobs: 0 is out of range: the value must lie in 1..2147483647"},
        KindCase{"FloatOption",
                 [] {
                     QString text = QStringLiteral("1e999");
                     ReadFloat(QStringLiteral("t4"), text);
                 },
                 ErrorKind::OptionRejected, "--t4: '1e999' is beyond the range of a double"},
        KindCase{"JsonLineThatIsNoRun", [] { ReadJsonRun("[1]\n", QStringLiteral("a.json")); },
                 ErrorKind::RunsTableRejected, "a.json: a line is not a run of --format json"},
        KindCase{"JsonRunWithoutAParameter", [] { ReadJsonRun("{\"run\":0}\n", QStringLiteral("b.json")); },
                 ErrorKind::RunsTableRejected, "b.json: a run has no lambda1"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test
