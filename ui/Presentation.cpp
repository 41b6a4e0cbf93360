#include "ui/Presentation.h"

#include "text/ErrorText.h"
#include "ui/NoticeDialog.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace packetsim {

namespace {

bool errorBoxOpen = false;

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(ErrorBoxName);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void ShowError(const AppError& error) {
    if (errorBoxOpen) {
        return;
    }
    errorBoxOpen = true;
    ShowErrorBox(ErrorBoxText(error.message()));
    errorBoxOpen = false;
}

void ShowNotice(const QString& text) {
    NoticeDialog dialog(ApplicationTitle(), text);
    dialog.setObjectName(NoticeBoxName);
    dialog.exec();
}

// The error is captured by value because the caller's object may be gone when the event loop runs
// the lambda.
void ShowErrorAfterHandler(const AppError& error) {
    QMetaObject::invokeMethod(
        qApp, [error] { ShowError(error); }, Qt::QueuedConnection);
}

} // namespace packetsim
