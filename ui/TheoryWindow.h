#pragma once
// «Теория»: the theory of the model told in plain Russian for the main
// window's fields as they are, step by step with their numbers, following
// the fields as they change; its text can be appended to the report box.

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace packetsim {

class TForm1;

class TheoryWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TheoryWindow(TForm1& host, QWidget* parent = nullptr);

    // The paragraphs shown: the account of the fields, or why it cannot be given.
    const QStringList& lines() const { return lines_; }
    const QTextEdit& text() const { return *text_; }

    // Reads the fields afresh; done by itself whenever they change.
    void refresh();
    // «В отчёт»: the paragraphs appended to the report box.
    void addToReport();

  private:
    TForm1& host_;
    QTextEdit* text_;
    QPushButton* toReport_;
    QStringList lines_;
};

} // namespace packetsim
