#pragma once
// The report box kept against a crash, in the program's menus: every report
// or table appended is written to the recovery file, a save retires it, and
// a report left unsaved by a program that has ended is offered in «Файл» and
// named in the status bar. Nothing modal at start-up.

#include <QObject>

class QAction;
class QMenu;
class QStatusBar;

namespace packetsim {

class ReportRecovery;
class TForm1;

class ReportRecoveryCommand : public QObject {
    Q_OBJECT
  public:
    ReportRecoveryCommand(ReportRecovery& recovery, TForm1& form1, QMenu& fileMenu, QStatusBar& statusBar,
                          QObject* parent = nullptr);

    QAction& action() const { return *action_; }

    // The status bar's note of a report left unsaved.
    static QString offerText(const QString& written);

  private:
    void offerLeftOver();
    void recover();
    void keep();
    void note(const QString& text);

    ReportRecovery& recovery_;
    TForm1& form1_;
    QStatusBar& statusBar_;
    QAction* action_;
    QString offer_;
};

} // namespace packetsim
