#include "ui/ChartNumbersCommand.h"

#include "charts/ChartNumbers.h"

#include <QAction>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace packetsim {

namespace {

// Not modal: the model goes on, and several charts' numbers can be open
// side by side. Escape closes it.
void ShowNumbers(QChartView& view, const QString& name) {
    auto* dialog = new QDialog(view.window());
    dialog->setObjectName(QStringLiteral("ChartNumbers"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Числа графика: %1").arg(name));
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("teChartNumbers"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setAccessibleName(QStringLiteral("Числа графика: %1").arg(name));
    text->setPlainText(view.chart() != nullptr ? ChartNumbersText(*view.chart(), view.chart()->locale())
                                               : QString());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(420, 480);
    dialog->show();
    text->setFocus();
}

} // namespace

QAction* OfferChartNumbers(QChartView& view, const QString& name) {
    view.setAccessibleName(name);
    view.setAccessibleDescription(QStringLiteral("График. Его числа: Ctrl+D или контекстное меню"));
    // The view's drawing area takes the focus in its place: it is named too.
    view.viewport()->setAccessibleName(name);
    view.setFocusPolicy(Qt::StrongFocus);
    auto* action = new QAction(QStringLiteral("Числа графика…"), &view);
    action->setObjectName(QStringLiteral("actChartNumbers"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view.addAction(action);
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, &view, [&view, name] { ShowNumbers(view, name); });
    return action;
}

} // namespace packetsim
