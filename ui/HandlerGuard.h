#pragma once
// The one guard every event handler runs its body through: an AppError, or
// memory exhaustion, ends the body where it arose, is shown to the user, and
// the event loop goes on. Nothing the body changed before is undone.

#include "text/AppError.h"
#include "ui/Presentation.h"

#include <new>

namespace packetsim {

template <class Body>
void Guarded(Body&& body) {
    try {
        body();
    } catch (const AppError& error) {
        ShowError(error);
    } catch (const std::bad_alloc&) {
        ShowError(AppError(ErrorKind::MemoryExhausted, FixedMessage(ErrorKind::MemoryExhausted)));
    }
}

} // namespace packetsim
