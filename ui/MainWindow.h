#pragma once
// The program's top-level window: the menu bar above the main window TForm1,
// which fills the rest unchanged, its controls where its stored layout puts
// them. The menus reach TForm1 only through its handlers.

#include <QMainWindow>

class QAction;
class QMenu;

namespace packetsim {

class TForm1;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    TForm1& form1() const { return *form1_; }

    // The menus, so that further windows can add their commands.
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* experimentsMenu() const { return experimentsMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }

  private:
    void buildFileMenu();
    void buildExperimentsMenu();
    void buildHelpMenu();
    QAction* addCommand(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys);
    void showAssignment();
    void showAbout();
    void placeOnScreen();

    TForm1* form1_;
    QMenu* fileMenu_ = nullptr;
    QMenu* experimentsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QWidget* assignment_ = nullptr;
};

} // namespace packetsim
