#pragma once
// The program's windows as the program starts them, built in one place for
// main and for the programs that take pictures of them: the main window with
// its menus, then the hidden flow chart, and what the status bar says about
// the run's fields and a report left unsaved.

#include "text/LocaleFormats.h"

#include <QString>

#include <memory>
#include <optional>

class QApplication;

namespace packetsim {

class FieldsChangedNote;
class MainWindow;
class ReportRecovery;
class ReportRecoveryCommand;
class RunSession;
class TForm1;
class TForm2;

struct ProgramSetUp {
    // Where the report box is kept against a crash; nothing is kept when
    // empty. The program passes ReportRecovery::standardFolder().
    QString recoveryFolder;
    // The regional settings the windows' texts follow for good; without, the
    // user's, read again whenever the system announces a change.
    std::optional<LocaleFormats> formats;
};

class ProgramWindowSet {
  public:
    // Notices and errors of the two creation handlers appear before the main
    // window shows, those of the main window first. Shows nothing itself.
    ProgramWindowSet(RunSession& session, const ProgramSetUp& setUp);
    ~ProgramWindowSet();
    ProgramWindowSet(const ProgramWindowSet&) = delete;
    ProgramWindowSet& operator=(const ProgramWindowSet&) = delete;

    MainWindow& main() const { return *main_; }
    TForm1& form1() const;
    TForm2& flowChart() const { return *flowChart_; }
    // Null when the set-up named no recovery folder.
    ReportRecoveryCommand* recoveryCommand() const { return recoveryCommand_; }

  private:
    std::unique_ptr<ReportRecovery> recovery_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<TForm2> flowChart_;
    ReportRecoveryCommand* recoveryCommand_ = nullptr;
    FieldsChangedNote* fieldsNote_ = nullptr;
};

// The application's name and version, its icon and Qt's own texts in
// Russian, as every program showing these windows sets them.
void SetUpApplication(QApplication& application, const QString& version);

} // namespace packetsim
