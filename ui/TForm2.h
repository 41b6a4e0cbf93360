#pragma once
// The flow-chart window: two sheets of the algorithm's flow chart, shown
// modally from the main window. Closing hides it; the sheet and the scroll
// position stay for the next showing.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

namespace packetsim {

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    // Builds the window hidden from its stored layout, then runs FormCreate.
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    void Button3Click();
    void Button2Click();
    void FormCreate();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setUpScrollBox();
    void loadSheet(const QString& fileName);
    void keepAnchors();

    std::unique_ptr<Ui::TForm2> ui_;
    bool shownBefore_ = false;
};

} // namespace packetsim
