#pragma once
// The program's top-level window: the menu bar above the main window TForm1,
// which fills the rest unchanged, its controls where its stored layout puts
// them. The menus reach TForm1 only through its handlers.

#include <QMainWindow>

#include <cstdint>
#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace packetsim {

class RunChartsWindow;
class SeriesWindow;
class TForm1;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The seed goes to the process stream (the clock's when none is given).
    explicit MainWindow(std::optional<std::uint64_t> seed = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    TForm1& form1() const { return *form1_; }

    // The menus, so that further windows can add their commands.
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* experimentsMenu() const { return experimentsMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }

    RunChartsWindow& runCharts() const { return *runCharts_; }
    SeriesWindow& series() const { return *series_; }

  private:
    void buildFileMenu();
    void buildExperimentsMenu();
    void buildHelpMenu();
    QAction* addCommand(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys);
    void showAssignment();
    void showAbout();
    void showRunCharts();
    void showSeries();
    void placeOnScreen();
    void showRunStatus();

    TForm1* form1_;
    QMenu* fileMenu_ = nullptr;
    QMenu* experimentsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QWidget* assignment_ = nullptr;
    QAction* repeatRun_ = nullptr;
    RunChartsWindow* runCharts_;
    SeriesWindow* series_;
    QLabel* runStatus_ = nullptr;
};

} // namespace packetsim
