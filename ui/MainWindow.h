#pragma once
// The program's top-level window: the menu bar above the main window TForm1,
// which fills the rest unchanged, its controls where its stored layout puts
// them. The menus reach TForm1 only through its handlers. The windows behind
// the menus are built when first opened, so start-up builds only what shows.

#include "text/LocaleFormats.h"

#include <QMainWindow>

#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace packetsim {

struct Variant;
class MechanicsCommands;
class CheckWindow;
class ReportProvenance;
class RunChartsWindow;
class RunRecorder;
class RunSession;
class SeriesWindow;
class TForm1;
class TheoryWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Shows the session's run; its stream is seeded by TForm1's creation handler.
    explicit MainWindow(RunSession& session, QWidget* parent = nullptr);
    // With regional settings chosen for good, as TForm1's constructor takes them.
    MainWindow(RunSession& session, const LocaleFormats& formats, QWidget* parent = nullptr);
    ~MainWindow() override;

    TForm1& form1() const { return *form1_; }
    MechanicsCommands& mechanics() const { return *mechanics_; }

    // The menus, so that further windows can add their commands.
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* experimentsMenu() const { return experimentsMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }

    // What the reports say of how they were made.
    ReportProvenance& provenance() const { return *provenance_; }
    // A student's variant, from its file or from «Открыть вариант…»: the
    // fields take its values, the series window its tasks and seed, the
    // title and the status bar name the student, and every report gets its
    // provenance line.
    void openVariant(const Variant& variant);

    // Built on first use.
    RunChartsWindow& runCharts();
    const RunRecorder& runRecorder() const { return *recorder_; }
    SeriesWindow& series();
    TheoryWindow& theory();

  private:
    MainWindow(RunSession& session, const std::optional<LocaleFormats>& formats, QWidget* parent);
    void buildFileMenu();
    void buildExperimentsMenu();
    void buildHelpMenu();
    QAction* addCommand(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys);
    void showAssignment();
    void showTheory();
    void chooseVariantFile();
    void showCheckWindow();
    void showAbout();
    void showRunCharts();
    void showSeries();
    void placeOnScreen();
    void showRunStatus();

    RunSession& session_;
    TForm1* form1_;
    MechanicsCommands* mechanics_;
    RunRecorder* recorder_;
    QMenu* fileMenu_ = nullptr;
    QMenu* experimentsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QWidget* assignment_ = nullptr;
    QAction* repeatRun_ = nullptr;
    RunChartsWindow* runCharts_ = nullptr;
    SeriesWindow* series_ = nullptr;
    TheoryWindow* theory_ = nullptr;
    CheckWindow* checkWindow_ = nullptr; // the teacher's, built when first opened
    QLabel* runStatus_ = nullptr;
    ReportProvenance* provenance_;
    QAction* recordParameters_ = nullptr;
    QLabel* variantStatus_ = nullptr; // made when a variant is opened
    QString title_;                   // without a student's name
};

} // namespace packetsim
