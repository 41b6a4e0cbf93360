#pragma once
// The commands that open up the model's mechanics: «Шаг», «До события»,
// «До такта…» step a paused run; «Журнал такта…» shows what the ticks did
// and what is coming. The main window puts them into its «Опыты» menu; the
// journal window repeats the stepping commands as buttons.

#include "ui/JournalWindow.h"
#include "ui/TickStepper.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace packetsim {

class TForm1;

class MechanicsCommands : public QObject {
    Q_OBJECT
  public:
    explicit MechanicsCommands(TForm1& form);

    // Adds the commands to the menu.
    void addTo(QMenu& menu);

    TickStepper& stepper() { return stepper_; }
    JournalWindow& journalWindow() { return *journal_; }
    QAction* stepAction() const { return step_; }
    QAction* toEventAction() const { return toEvent_; }
    QAction* toTimeAction() const { return toTime_; }
    QAction* journalAction() const { return showJournal_; }

  private:
    QAction* command(const QString& text, const QKeySequence& shortcut, const char* name);
    void enableSteps(bool enabled);
    void askTime();
    void openJournal();

    TForm1& form_;
    TickStepper stepper_;
    JournalWindow* journal_;
    QAction* step_;
    QAction* toEvent_;
    QAction* toTime_;
    QAction* showJournal_;
};

} // namespace packetsim
