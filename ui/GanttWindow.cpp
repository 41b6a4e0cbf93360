#include "ui/GanttWindow.h"

#include "journal/TransferRecord.h"
#include "ui/GanttChart.h"
#include "ui/RunSession.h"
#include "ui/SavePath.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QBoxLayout>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTimer>

namespace packetsim {

namespace {

constexpr int RefreshMs = 100;

QLabel* Swatch(const QColor& colour, Qt::BrushStyle style, const QString& text, QWidget* parent) {
    QPixmap picture(28, 14);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QBrush(colour, style));
        painter.setPen(colour.darker(140));
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    }
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setAccessibleName(text);
    return label;
}

} // namespace

GanttWindow::GanttWindow(RunSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session),
      chart_(new GanttChart(
          session.transfers(), [&session] { return session.state().modelTime; }, this)),
      packet_(new QSpinBox(this)), refresher_(new QTimer(this)) {
    setObjectName(QStringLiteral("GanttWindow"));
    setWindowTitle(QStringLiteral("Диаграмма Ганта"));
    CloseOnEscape(*this);
    resize(1000, 520);

    auto* note = new QLabel(
        QStringLiteral("У пакетов модели нет имён: здесь они пронумерованы по приходу в накопитель A и "
                       "прослежены по порядку очередей (первым пришёл — первым ушёл). Щелчок по полосе "
                       "выделяет путь пакета и переводит остановленный прогон к началу этой передачи."),
        this);
    note->setObjectName(QStringLiteral("lbGanttNote"));
    note->setWordWrap(true);

    auto* legend = new QHBoxLayout;
    const struct {
        QRgb colour;
        Qt::BrushStyle style;
        const char* text;
    } swatches[] = {{0x0072B2, Qt::SolidPattern, "успешная передача"},
                    {0xD55E00, Qt::BDiagPattern, "сбой (передаётся заново)"},
                    {0x009E73, Qt::DiagCrossPattern, "по резервному пути"},
                    {0x56B4E9, Qt::Dense4Pattern, "идёт"}};
    for (const auto& swatch : swatches) {
        legend->addWidget(
            Swatch(QColor::fromRgb(swatch.colour), swatch.style, QString::fromUtf8(swatch.text), this));
        legend->addWidget(new QLabel(QString::fromUtf8(swatch.text), this));
        legend->addSpacing(10);
    }
    auto* nowLabel = new QLabel(QStringLiteral("— сейчас (розовая линия)"), this);
    legend->addWidget(nowLabel);
    legend->addStretch();

    packet_->setObjectName(QStringLiteral("sbGanttPacket"));
    packet_->setAccessibleName(QStringLiteral("Выделенный пакет"));
    packet_->setSpecialValueText(QStringLiteral("нет"));
    packet_->setRange(0, 0);
    auto* packetLabel = new QLabel(QStringLiteral("Путь пакета:"), this);
    packetLabel->setBuddy(packet_);
    auto* all = new QPushButton(QStringLiteral("Весь прогон"), this);
    all->setObjectName(QStringLiteral("btnGanttAll"));
    auto* numbers = new QPushButton(QStringLiteral("Числа…"), this);
    numbers->setObjectName(QStringLiteral("btnGanttNumbers"));
    numbers->setToolTip(QStringLiteral("Числа диаграммы текстом (Ctrl+D)"));
    auto* save = new QPushButton(QStringLiteral("Сохранить трассу…"), this);
    save->setObjectName(QStringLiteral("btnGanttTrace"));
    save->setToolTip(QStringLiteral("Попытки передачи в файл CSV для pandas, R или электронной таблицы"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(packetLabel);
    commands->addWidget(packet_);
    commands->addStretch();
    commands->addWidget(all);
    commands->addWidget(numbers);
    commands->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(legend);
    layout->addWidget(chart_, 1);
    layout->addLayout(commands);

    auto* numbersAction = new QAction(QStringLiteral("Числа диаграммы…"), this);
    numbersAction->setObjectName(QStringLiteral("actChartNumbers"));
    numbersAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    numbersAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(numbersAction);
    connect(numbersAction, &QAction::triggered, this, &GanttWindow::showNumbers);
    connect(numbers, &QPushButton::clicked, this, &GanttWindow::showNumbers);
    connect(all, &QPushButton::clicked, chart_, &GanttChart::showAll);
    connect(save, &QPushButton::clicked, this, &GanttWindow::askTracePath);
    connect(packet_, &QSpinBox::valueChanged, this,
            [this](int value) { chart_->highlight(static_cast<std::uint32_t>(value)); });
    connect(chart_, &GanttChart::tickChosen, this, [this](std::uint32_t tick) {
        packet_->setValue(static_cast<int>(chart_->highlighted()));
        emit tickChosen(tick);
    });
    refresher_->setInterval(RefreshMs);
    connect(refresher_, &QTimer::timeout, this, &GanttWindow::refresh);
    connect(&session, &RunSession::travelled, this, &GanttWindow::refresh);
    connect(&session, &RunSession::stepped, this, &GanttWindow::refresh);
}

void GanttWindow::highlight(std::uint32_t packet) {
    refresh();
    packet_->setValue(static_cast<int>(packet));
}

void GanttWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresher_->start();
    refresh();
}

void GanttWindow::hideEvent(QHideEvent* event) {
    refresher_->stop();
    QWidget::hideEvent(event);
}

void GanttWindow::refresh() {
    const TransferRecord& record = session_.transfers();
    const std::uint32_t now = session_.state().modelTime;
    if (record.revision() == shownRevision_ && now == shownTime_) {
        return;
    }
    shownRevision_ = record.revision();
    shownTime_ = now;
    packet_->setMaximum(static_cast<int>(std::min<std::size_t>(record.packets().size(), 2147483647U)));
    chart_->update();
}

void GanttWindow::showNumbers() {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("ChartNumbers"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Числа графика: Диаграмма Ганта"));
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("teChartNumbers"));
    text->setReadOnly(true);
    text->setAccessibleName(QStringLiteral("Числа графика: Диаграмма Ганта"));
    text->setPlainText(chart_->numbersText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(640, 480);
    dialog->show();
}

QString GanttWindow::saveTrace(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    file.write(TraceCsv(session_.transfers()).toUtf8());
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

void GanttWindow::askTracePath() {
    const QString path =
        SavePath(this, QStringLiteral("Трасса CSV (*.csv)"), QStringLiteral(".csv"),
                 ProposedFileName(QStringLiteral("трасса"), QDate::currentDate(), QStringLiteral(".csv")));
    if (path.isEmpty()) {
        return;
    }
    if (const QString problem = saveTrace(path); !problem.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("Трасса не записана: %1").arg(problem), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("GanttTraceError"));
        box.exec();
    }
}

} // namespace packetsim
