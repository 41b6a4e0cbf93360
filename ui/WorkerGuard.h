#pragma once
// What a window's worker thread runs its job through: its progress and its
// end reach the window from the event loop, and an AppError, or memory
// exhaustion, ends the job and goes to the window, never out of the thread.

#include "text/AppError.h"

#include <QMetaObject>
#include <QObject>

#include <new>

namespace packetsim {

// A function that, called on any thread, calls `call` with the same
// arguments on `owner`'s thread, from its event loop.
template <class Call> auto Queued(QObject* owner, Call call) {
    return [owner, call](auto... args) {
        QMetaObject::invokeMethod(
            owner, [call, args...] { call(args...); }, Qt::QueuedConnection);
    };
}

// Runs `work` on the calling worker thread; the error that ends it goes to
// `refuse` on `owner`'s thread. Whether the work ran to its end.
template <class Work, class Refuse> bool GuardedOnWorker(QObject* owner, Work&& work, Refuse refuse) {
    const auto refused = Queued(owner, std::move(refuse));
    try {
        work();
        return true;
    } catch (const AppError& error) {
        refused(error);
    } catch (const std::bad_alloc&) {
        refused(AppError(ErrorKind::MemoryExhausted, FixedMessage(ErrorKind::MemoryExhausted)));
    }
    return false;
}

} // namespace packetsim
