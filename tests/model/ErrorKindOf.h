#pragma once
// The kind of the AppError an action raises; a test failure when it raises none.

#include "text/AppError.h"

#include <functional>
#include <gtest/gtest.h>

namespace packetsim::test {

inline ErrorKind KindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no error";
    return ErrorKind::NoTimer;
}

} // namespace packetsim::test
