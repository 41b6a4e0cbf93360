#include "ui/MechanicsCommands.h"

#include "ui/GanttWindow.h"
#include "ui/HandlerGuard.h"
#include "ui/JournalWindow.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

#include <limits>

namespace packetsim {

MechanicsCommands::MechanicsCommands(RunSession& session, TForm1& form, QObject* parent)
    : QObject(parent), session_(session), form_(form), stepper_(session, [&form] { form.Timer1Timer(); }),
      step_(command(QStringLiteral("Шаг"), QKeySequence(Qt::Key_F6), "actStep")),
      toEvent_(command(QStringLiteral("До события"), QKeySequence(Qt::Key_F7), "actToEvent")),
      toTime_(command(QStringLiteral("До такта…"), QKeySequence(Qt::CTRL | Qt::Key_F7), "actToTime")),
      back_(command(QStringLiteral("Шаг назад"), QKeySequence(Qt::SHIFT | Qt::Key_F6), "actBack")),
      toPastEvent_(command(QStringLiteral("К прошлому событию"), QKeySequence(Qt::SHIFT | Qt::Key_F7),
                           "actToPastEvent")),
      jump_(command(QStringLiteral("К такту…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7), "actJump")),
      showJournal_(
          command(QStringLiteral("Журнал такта…"), QKeySequence(Qt::CTRL | Qt::Key_J), "actJournal")),
      showGantt_(command(QStringLiteral("Диаграмма Ганта…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                         "actGantt")) {
    setObjectName(QStringLiteral("MechanicsCommands"));
    step_->setToolTip(QStringLiteral("Один такт остановленного прогона (одна модельная миллисекунда)"));
    toEvent_->setToolTip(QStringLiteral("Такты до первого, в котором что-то произойдёт"));
    toTime_->setToolTip(QStringLiteral("Такты до заданного времени модели"));
    connect(step_, &QAction::triggered, this, [this] { Guarded([this] { stepper_.stepTick(); }); });
    connect(toEvent_, &QAction::triggered, this, [this] { Guarded([this] { stepper_.stepToEvent(); }); });
    connect(toTime_, &QAction::triggered, this, [this] { Guarded([this] { askTime(); }); });
    back_->setToolTip(QStringLiteral("На такт назад в остановленном прогоне"));
    toPastEvent_->setToolTip(QStringLiteral("Назад к последнему такту, в котором что-то произошло"));
    jump_->setToolTip(
        QStringLiteral("Сразу к заданному времени модели, назад или вперёд, без показа тактов между"));
    connect(back_, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (session_.state().modelTime > 0) {
                travelTo(session_.state().modelTime - 1);
            }
        });
    });
    connect(toPastEvent_, &QAction::triggered, this,
            [this] { Guarded([this] { travelTo(session_.previousEventTick()); }); });
    connect(jump_, &QAction::triggered, this, [this] { Guarded([this] { askJump(); }); });
    connect(showGantt_, &QAction::triggered, this, [this] { Guarded([this] { openGantt(); }); });
    connect(showJournal_, &QAction::triggered, this, [this] { Guarded([this] { openJournal(); }); });
}

JournalWindow& MechanicsCommands::journalWindow() {
    if (journal_ == nullptr) {
        journal_ = new JournalWindow(session_, form_.formats(), &form_);
        journal_->addCommands({back_, toPastEvent_, step_, toEvent_, toTime_, jump_});
        connect(journal_, &JournalWindow::timeChosen, this,
                [this](std::uint32_t time) { Guarded([this, time] { travelTo(time); }); });
    }
    return *journal_;
}

// This object owns the action; the form and the menus merely list it, so one setEnabled call
// reaches every place it appears.
QAction* MechanicsCommands::command(const QString& text, const QKeySequence& shortcut, const char* name) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The shortcuts reach the main window even before its menu is opened.
    form_.addAction(action);
    return action;
}

void MechanicsCommands::addTo(QMenu& menu) {
    // Back before on: the stepping commands stay next to the journal.
    menu.addAction(showGantt_);
    menu.addSeparator();
    menu.addAction(back_);
    menu.addAction(toPastEvent_);
    menu.addAction(jump_);
    menu.addAction(step_);
    menu.addAction(toEvent_);
    menu.addAction(toTime_);
    menu.addSeparator();
    menu.addAction(showJournal_);
    // The open menu greys the stepping commands unless a run is paused; closed,
    // they stay enabled, so that their shortcuts and the journal window's
    // buttons always reach them (they do nothing without a paused run).
    connect(&menu, &QMenu::aboutToShow, this, [this] { enableSteps(stepper_.canStep()); });
    connect(&menu, &QMenu::aboutToHide, this, [this] { enableSteps(true); });
}

void MechanicsCommands::enableSteps(bool enabled) {
    for (QAction* action : {step_, toEvent_, toTime_, back_, toPastEvent_, jump_}) {
        action->setEnabled(enabled);
    }
}

void MechanicsCommands::askTime() {
    if (!stepper_.canStep()) {
        return;
    }
    const std::uint32_t now = session_.state().modelTime;
    bool ok = false;
    const int time = QInputDialog::getInt(&form_, QStringLiteral("До такта"),
                                          QStringLiteral("Идти до времени модели (мс):"),
                                          static_cast<int>(std::min<std::uint32_t>(now, 2147483547U) + 100),
                                          static_cast<int>(std::min<std::uint32_t>(now, 2147483646U) + 1),
                                          std::numeric_limits<int>::max(), 1, &ok);
    if (ok) {
        stepper_.stepToTime(static_cast<std::uint32_t>(time));
    }
}

void MechanicsCommands::travelTo(std::uint32_t time) {
    if (stepper_.canStep()) {
        session_.travelTo(time, form_);
    }
}

void MechanicsCommands::askJump() {
    if (!stepper_.canStep()) {
        return;
    }
    bool ok = false;
    const int time = QInputDialog::getInt(
        &form_, QStringLiteral("К такту"), QStringLiteral("Время модели (мс), прошлое или будущее:"),
        static_cast<int>(std::min<std::uint32_t>(session_.state().modelTime, 2147483647U)), 0,
        std::numeric_limits<int>::max(), 1, &ok);
    if (ok) {
        travelTo(static_cast<std::uint32_t>(time));
    }
}

GanttWindow& MechanicsCommands::ganttWindow() {
    if (gantt_ == nullptr) {
        gantt_ = new GanttWindow(session_, &form_);
        connect(gantt_, &GanttWindow::tickChosen, this,
                [this](std::uint32_t time) { Guarded([this, time] { travelTo(time); }); });
    }
    return *gantt_;
}

void MechanicsCommands::openGantt() {
    GanttWindow& gantt = ganttWindow();
    gantt.show();
    gantt.raise();
    gantt.activateWindow();
}

void MechanicsCommands::openJournal() {
    JournalWindow& journal = journalWindow();
    journal.show();
    journal.raise();
    journal.activateWindow();
}

} // namespace packetsim
