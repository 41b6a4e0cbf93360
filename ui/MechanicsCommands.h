#pragma once
// The commands that open up the model's mechanics: «Шаг», «До события»,
// «До такта…» step a paused run; «Шаг назад», «К прошлому событию» and
// «К такту…» take it back or on at once (the ticks between are not shown); «Журнал такта…» shows what the
// ticks did and what is coming. The main window owns them and puts them into its «Опыты» menu; the journal
// window, built when first opened, repeats the stepping commands as buttons.

#include "ui/TickStepper.h"

#include <QObject>

class QAction;
class QMenu;

namespace packetsim {

class GanttWindow;
class JournalWindow;
class RunSession;
class TForm1;

class MechanicsCommands : public QObject {
    Q_OBJECT
  public:
    // Steps the session's run with the main window's timer handler; the
    // shortcuts work wherever the focus is in that window.
    MechanicsCommands(RunSession& session, TForm1& form, QObject* parent = nullptr);

    // Adds the commands to the menu.
    void addTo(QMenu& menu);

    TickStepper& stepper() { return stepper_; }
    // The journal window, built on first use.
    JournalWindow& journalWindow();
    QAction* stepAction() const { return step_; }
    QAction* toEventAction() const { return toEvent_; }
    QAction* toTimeAction() const { return toTime_; }
    QAction* journalAction() const { return showJournal_; }
    QAction* backAction() const { return back_; }
    QAction* toPastEventAction() const { return toPastEvent_; }
    QAction* jumpAction() const { return jump_; }
    QAction* ganttAction() const { return showGantt_; }
    // The Gantt chart's window, built on first use.
    GanttWindow& ganttWindow();

  private:
    QAction* command(const QString& text, const QKeySequence& shortcut, const char* name);
    void enableSteps(bool enabled);
    void askTime();
    void askJump();
    void travelTo(std::uint32_t time);
    void openJournal();
    void openGantt();

    RunSession& session_;
    TForm1& form_;
    TickStepper stepper_;
    JournalWindow* journal_ = nullptr;
    QAction* step_;
    QAction* toEvent_;
    QAction* toTime_;
    QAction* back_;
    QAction* toPastEvent_;
    QAction* jump_;
    QAction* showJournal_;
    QAction* showGantt_;
    GanttWindow* gantt_ = nullptr;
};

} // namespace packetsim
