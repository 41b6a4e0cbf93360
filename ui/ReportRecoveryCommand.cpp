#include "ui/ReportRecoveryCommand.h"

#include "text/DateTimeText.h"
#include "ui/HandlerGuard.h"
#include "ui/Presentation.h"
#include "ui/ReportRecovery.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace packetsim {

ReportRecoveryCommand::ReportRecoveryCommand(ReportRecovery& recovery, TForm1& form1, QMenu& fileMenu,
                                             QStatusBar& statusBar, QObject* parent)
    : QObject(parent), recovery_(recovery), form1_(form1), statusBar_(statusBar),
      action_(new QAction(QStringLiteral("&Восстановить несохранённый отчёт"), &fileMenu)) {
    action_->setObjectName(QStringLiteral("actRecoverReport"));
    action_->setEnabled(false);
    // Under the save command, above the separator before Exit.
    const QList<QAction*> actions = fileMenu.actions();
    fileMenu.insertAction(actions.size() > 1 ? actions[1] : nullptr, action_);
    connect(action_, &QAction::triggered, this, &ReportRecoveryCommand::recover);
    connect(&form1_, &TForm1::reportChanged, this, &ReportRecoveryCommand::keep);
    connect(&form1_, &TForm1::reportSaved, this, [this] { recovery_.retire(); });
    // The note of the offer gives way to the run's own line once a run starts.
    connect(&form1_.session(), &RunSession::runStarted, this, [this] {
        if (!offer_.isEmpty() && statusBar_.currentMessage() == offer_) {
            statusBar_.clearMessage();
        }
    });
    offerLeftOver();
}

QString ReportRecoveryCommand::offerText(const QString& written) {
    return QStringLiteral("Найден несохранённый отчёт (%1): «Файл» → «Восстановить несохранённый отчёт»")
        .arg(written);
}

void ReportRecoveryCommand::offerLeftOver() {
    QStringList setAside;
    const std::optional<LeftOverReport> found = recovery_.adoptLeftOver(setAside);
    if (found) {
        offer_ = offerText(DateTimeText(found->written, form1_.formats()));
        action_->setEnabled(true);
        note(offer_);
    } else if (!setAside.isEmpty()) {
        note(QStringLiteral("Файл восстановления отчёта повреждён или записан другой версией; он отложен: %1")
                 .arg(QDir::toNativeSeparators(setAside.constLast())));
    }
}

// The recovered reports replace the assignment; work of this program's own
// stays above them.
void ReportRecoveryCommand::recover() {
    Guarded([this] {
        action_->setEnabled(false);
        std::optional<QString> refused;
        if (form1_.holdsWork()) {
            QTextDocument recovered;
            refused = recovery_.recoverInto(recovered);
            if (!refused) {
                QTextCursor end(&form1_.reportDocument());
                end.movePosition(QTextCursor::End);
                end.insertBlock();
                end.insertFragment(QTextDocumentFragment(&recovered));
            }
        } else {
            refused = recovery_.recoverInto(form1_.reportDocument());
        }
        if (refused) {
            statusBar_.clearMessage();
            ShowNotice(*refused);
            return;
        }
        form1_.reportRecovered();
        statusBar_.showMessage(
            QStringLiteral("Отчёт восстановлен; сохраните его: «Файл» → «Сохранить отчет в файле»"), 15000);
    });
}

// A failure to keep the copy must not break the run that wrote the report:
// it is said in the status bar, and the box itself is unharmed.
void ReportRecoveryCommand::keep() {
    try {
        recovery_.keep(form1_.reportDocument());
    } catch (const AppError& error) {
        note(QStringLiteral("Копия отчёта для восстановления не записана: %1").arg(error.message()));
    }
}

void ReportRecoveryCommand::note(const QString& text) {
    statusBar_.showMessage(text);
}

} // namespace packetsim
