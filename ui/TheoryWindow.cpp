#include "ui/TheoryWindow.h"

#include "experiments/ModelParameters.h"
#include "model/StartRunBody.h"
#include "text/AppError.h"
#include "theory/StatisticsAccount.h"
#include "theory/TheoryAccount.h"
#include "ui/HandlerGuard.h"
#include "ui/TForm1.h"
#include "ui/WindowKeys.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace packetsim {

namespace {

// The fields read as a run start reads them (the same parsers and guards),
// so that the theory is that of the run Start would make; a field it
// refuses is named by its label.
QStringList AccountOfFields(const TForm1& host) {
    TheoryInput input;
    for (const ParameterSpec& parameter : ParameterSpecs()) {
        double real = 0;
        std::uint32_t whole = 0;
        try {
            if (parameter.kind == ParameterKind::Float) {
                real = start::ReadDouble(host, parameter.field);
            } else {
                whole = start::ReadUnsigned(host, parameter.field);
            }
        } catch (const AppError& error) {
            return {QStringLiteral("Теорию нельзя посчитать: поле «%1» не читается (%2).")
                        .arg(QString::fromUtf8(parameter.windowLabel), error.message())};
        }
        switch (parameter.field) {
        case Field::T1:
            input.lambda1 = real;
            break;
        case Field::T2:
            input.t2 = whole;
            break;
        case Field::T3:
            input.t3 = whole;
            break;
        case Field::T4:
            input.t4 = real;
            break;
        case Field::T5:
            input.t5 = whole;
            break;
        case Field::T6:
            input.t6 = whole;
            break;
        case Field::EP:
            input.capacityP = whole;
            break;
        case Field::Paket:
            input.packetTotal = whole;
            break;
        default:
            break; // the stores' capacities scale the window's bars only
        }
    }
    input.failures = host.failuresEnabled();
    return TheoryAccount(input) + StatisticsAccount();
}

} // namespace

TheoryWindow::TheoryWindow(TForm1& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), text_(new QTextEdit(this)),
      toReport_(new QPushButton(QStringLiteral("В &отчёт"), this)) {
    setObjectName(QStringLiteral("TheoryWindow"));
    setWindowTitle(QStringLiteral("Теория"));
    text_->setObjectName(QStringLiteral("TheoryText"));
    text_->setReadOnly(true);
    // Read with the arrow keys, selected and copied from the keyboard; Tab
    // goes on to the button.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setTabChangesFocus(true);
    text_->setAccessibleName(QStringLiteral("Теория для текущих полей"));
    toReport_->setObjectName(QStringLiteral("TheoryToReport"));
    toReport_->setAccessibleName(QStringLiteral("Добавить теорию в отчёт"));
    toReport_->setToolTip(QStringLiteral("Добавить этот текст в конец окна отчёта"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(toReport_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(720, 640);
    connect(toReport_, &QPushButton::clicked, this, &TheoryWindow::addToReport);
    connect(&host_, &TForm1::fieldEdited, this, &TheoryWindow::refresh);
    // The failures check box is a parameter too, though no line field.
    if (auto* failures = host_.findChild<QAbstractButton*>(QStringLiteral("cbSboi"))) {
        connect(failures, &QAbstractButton::toggled, this, &TheoryWindow::refresh);
    }
    CloseOnEscape(*this);
    refresh();
}

void TheoryWindow::refresh() {
    const QStringList lines = AccountOfFields(host_);
    if (lines == lines_) {
        return;
    }
    lines_ = lines;
    // Where the reader was stays in view as the numbers change.
    const int position = text_->textCursor().position();
    text_->setPlainText(lines_.join(QStringLiteral("\n\n")));
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(std::min(position, text_->document()->characterCount() - 1));
    text_->setTextCursor(cursor);
}

void TheoryWindow::addToReport() {
    Guarded([this] {
        QStringList lines;
        for (const QString& line : lines_) {
            lines << line << QString();
        }
        lines.removeLast();
        host_.appendReportTable(lines);
    });
}

} // namespace packetsim
