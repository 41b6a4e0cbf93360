#pragma once
// How errors and the program's own notices reach the user: modal boxes with
// the application's title. Tests may put an observer in place of the boxes.

#include "text/AppError.h"

#include <QString>

#include <functional>

namespace packetsim {

enum class BoxKind { Error, Notice };

// Shows the error in a modal message box (stop icon, one OK button) and
// returns when the user has closed it. While an error box is open, a further
// error opens no second box, so a failure that recurs on every tick cannot
// flood the screen.
void ShowError(const AppError& error);

// ShowError from the event loop, once the handler running now has returned.
void ShowErrorAfterHandler(const AppError& error);

// Shows the text in a modal notice centred on the screen and returns when it
// is closed.
void ShowNotice(const QString& text);

// Receives every box instead of the user: kind and the text as it would be
// shown (an error's text with its period rule applied). An empty observer
// restores the real boxes.
using BoxObserver = std::function<void(BoxKind kind, const QString& text)>;
void SetBoxObserver(BoxObserver observer);

} // namespace packetsim
