#pragma once
// The program's own notice: caption, the text with its line breaks, no icon
// and one OK button that Enter and Escape both press.

#include <QDialog>

namespace packetsim {

class NoticeDialog : public QDialog {
    Q_OBJECT
  public:
    NoticeDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    // The text as given, its line breaks as they were.
    const QString& text() const { return text_; }

  protected:
    // Centred again once shown: only then is its frame (the title bar a
    // window manager adds) known, and the whole window is what is centred.
    void showEvent(QShowEvent* event) override;

  private:
    QString text_;
};

} // namespace packetsim
