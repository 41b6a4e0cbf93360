#pragma once
// The assignment in a window of its own, beside the main window: the report
// box shows it only until the first report replaces it.

#include <QWidget>

class QTextEdit;

namespace packetsim {

class AssignmentWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AssignmentWindow(QWidget* parent = nullptr);

    // Reads "Zadanie2.rtf" afresh; false (the text unchanged) when there is no
    // such file. Raises the errors of LoadAssignmentInto.
    bool reload();

    const QTextEdit& text() const { return *text_; }

  private:
    QTextEdit* text_;
};

} // namespace packetsim
