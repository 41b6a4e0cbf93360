#pragma once
// The program's error boxes and notices taken instead of the user: each one
// that ShowError or ShowNotice opens is recorded (kind and text as shown)
// and closed at once, as a click on OK would, so a test or a picture program
// runs on without anyone at the screen. Only those boxes: the program's other
// dialogs are the test's to handle.

#include "ui/NoticeDialog.h"
#include "ui/Presentation.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace packetsim::test {

enum class BoxKind { Error, Notice };

class BoxRecorder : public QObject {
  public:
    using Observer = std::function<void(BoxKind kind, const QString& text)>;

    explicit BoxRecorder(Observer observer) : observer_(std::move(observer)) {
        qApp->installEventFilter(this);
    }
    ~BoxRecorder() override { qApp->removeEventFilter(this); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // For the picture programs: every box as a line on stderr.
    static Observer ToStandardError() {
        return [](BoxKind, const QString& text) { std::fprintf(stderr, "box: %s\n", qPrintable(text)); };
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) {
            return false;
        }
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr) {
            return false;
        }
        if (dialog->objectName() == ErrorBoxName) {
            observer_(BoxKind::Error, static_cast<QMessageBox*>(dialog)->text());
        } else if (dialog->objectName() == NoticeBoxName) {
            observer_(BoxKind::Notice, static_cast<NoticeDialog*>(dialog)->text());
        } else {
            return false;
        }
        QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Accepted); });
        return false;
    }

  private:
    Observer observer_;
};

} // namespace packetsim::test
