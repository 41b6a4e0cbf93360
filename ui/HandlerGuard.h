#pragma once
// The one guard every event handler runs its body through: an AppError, or
// memory exhaustion, ends the body where it arose, is shown to the user, and
// the event loop goes on. Nothing the body changed before is undone.

#include "text/AppError.h"
#include "ui/Presentation.h"

#include <new>

namespace packetsim {

// How a caught error reaches ShowError: at once, or from the event loop just
// after the handler has returned.
enum class Presentation { AtOnce, AfterHandler };

template <class Body> void Guarded(Body&& body, Presentation presentation = Presentation::AtOnce) {
    auto show = presentation == Presentation::AtOnce ? &ShowError : &ShowErrorAfterHandler;
    try {
        body();
    } catch (const AppError& error) {
        show(error);
    } catch (const std::bad_alloc&) {
        show(AppError(ErrorKind::MemoryExhausted, FixedMessage(ErrorKind::MemoryExhausted)));
    }
}

} // namespace packetsim
