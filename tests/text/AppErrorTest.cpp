#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(AppError, FileErrorsCarryPathAndTrimmedReason) {
    try {
        // The final period, blank and line break of the reason are dropped, while the period
        // inside the file name stays.
        RaiseFileError(ErrorKind::FileNotCreated, QStringLiteral("/tmp/x/Отчет 1.rtf"),
                       QStringLiteral("Is a directory. \r\n"));
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FileNotCreated);
        EXPECT_EQ(e.message(), QStringLiteral("Cannot create file \"/tmp/x/Отчет 1.rtf\". Is a directory"));
    }
}

TEST(AppError, TextRejectionQuotesTheWholeText) {
    try {
        RaiseTextRejected(ErrorKind::FloatTextRejected, QStringLiteral(" 0.1 "));
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FloatTextRejected);
        EXPECT_EQ(e.message(), QStringLiteral("' 0.1 ' is not a valid floating point value"));
    }
}

} // namespace
} // namespace packetsim::test
