/*
 * Each box goes to the observer when one is set and otherwise opens as a modal dialog that holds
 * its caller in a nested event loop. Errors raised inside that loop find the flag set and are
 * discarded, not queued.
 */
#include "ui/Presentation.h"

#include "text/ErrorText.h"
#include "ui/NoticeDialog.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace packetsim {

namespace {

BoxObserver& Observer() {
    static BoxObserver observer;
    return observer;
}

bool errorBoxOpen = false;

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void ShowError(const AppError& error) {
    if (errorBoxOpen) {
        return;
    }
    errorBoxOpen = true;
    const QString text = ErrorBoxText(error.message());
    if (Observer()) {
        Observer()(BoxKind::Error, text);
    } else {
        ShowErrorBox(text);
    }
    errorBoxOpen = false;
}

void ShowNotice(const QString& text) {
    if (Observer()) {
        Observer()(BoxKind::Notice, text);
        return;
    }
    NoticeDialog dialog(ApplicationTitle(), text);
    dialog.exec();
}

// The error is captured by value because the caller's object may be gone when the event loop runs
// the lambda.
void ShowErrorAfterHandler(const AppError& error) {
    QMetaObject::invokeMethod(
        qApp, [error] { ShowError(error); }, Qt::QueuedConnection);
}

void SetBoxObserver(BoxObserver observer) {
    Observer() = std::move(observer);
}

} // namespace packetsim
