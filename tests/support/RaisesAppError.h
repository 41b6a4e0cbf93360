#pragma once
// The one check of the tests on an AppError: runs an action and reports
// whether it raised the AppError of the given kind with the given message (an
// empty expected message checks the kind alone):
//     EXPECT_TRUE(RaisesAppError([&] { ParseIntegerText(text); }, ErrorKind::IntegerTextRejected,
//                                QStringLiteral("'%1' is not a valid integer value").arg(text)));

#include "text/AppError.h"

#include <gtest/gtest.h>

namespace packetsim::test {

template <typename Action>
::testing::AssertionResult RaisesAppError(Action&& action, ErrorKind kind,
                                          const QString& message = QString()) {
    try {
        action();
    } catch (const AppError& e) {
        if (e.kind() != kind) {
            return ::testing::AssertionFailure() << "raised " << ErrorKindName(e.kind()) << " instead of "
                                                 << ErrorKindName(kind) << ": " << e.what();
        }
        if (!message.isEmpty() && e.message() != message) {
            return ::testing::AssertionFailure()
                   << "message \"" << e.what() << "\" instead of \"" << message.toStdString() << "\"";
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no error raised, expected " << ErrorKindName(kind);
}

} // namespace packetsim::test
