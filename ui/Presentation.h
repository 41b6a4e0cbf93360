#pragma once
// How errors and the program's own notices reach the user: modal boxes with
// the application's title.

#include "text/AppError.h"

#include <QString>

namespace packetsim {

// The object names of the two boxes, by which a test tells them from the
// program's other dialogs.
inline const QString ErrorBoxName = QStringLiteral("ErrorBox");
inline const QString NoticeBoxName = QStringLiteral("NoticeBox");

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

} // namespace packetsim
