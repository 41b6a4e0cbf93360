#include "ui/SeriesWindow.h"

#include "charts/ChartFile.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "course/Variant.h"
#include "experiments/Figures.h"
#include "experiments/RunsTable.h"
#include "experiments/SeriesInput.h"
#include "experiments/SeriesReport.h"
#include "richtext/ReplacingFile.h"
#include "text/SeedText.h"
#include "ui/ChartNumbersCommand.h"
#include "ui/HandlerGuard.h"
#include "ui/LongSeriesQuestion.h"
#include "ui/ReportProvenance.h"
#include "ui/RunStreams.h"
#include "ui/SavePath.h"
#include "ui/SeriesHost.h"
#include "ui/SeriesWindowWidgets.h"
#include "ui/WindowKeys.h"
#include "ui/WorkerGuard.h"
#include "ui_SeriesWindow.h"

#include <QChart>
#include <QEvent>
#include <QSignalBlocker>

namespace packetsim {

namespace {

void AddParameters(QComboBox& box) {
    for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
        box.addItem(ParameterCaption(parameter), QVariant::fromValue(parameter));
    }
}

} // namespace

SeriesWindow::SeriesWindow(SeriesHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), ui_(std::make_unique<Ui::SeriesWindow>()) {
    ui_->setupUi(this);
    // Only a student's variant has tasks to offer.
    ui_->planForm->setRowVisible(ui_->SeriesTask, false);
    AddParameters(*ui_->SeriesParameter);
    ui_->SeriesParameter->setCurrentIndex(static_cast<int>(Field::EP));
    ui_->SeriesValues->setText(rememberedValues(static_cast<std::size_t>(Field::EP)));
    ui_->SecondSeriesParameter->addItem(QStringLiteral("нет"));
    AddParameters(*ui_->SecondSeriesParameter);
    ui_->runsLabel->setText(QStringLiteral("Прогонов в &точке (до %1):").arg(MaxRunsPerPoint));
    OfferRunCounts(*ui_->SeriesRuns, *ui_->SeriesRunsNote, {1, MaxRunsPerPoint, AssignmentRunsPerPoint});
    OfferRunCounts(*ui_->SeriesMaxRuns, *ui_->SeriesRunsNote, {2, MaxRunsPerPoint, 10000});
    ui_->SeriesSeed->setText(QString::number(ClockSeed()));
    for (const Figure& figure : Figures()) {
        ui_->SeriesFigure->addItem(FigureLabel(figure.name));
    }
    ui_->SeriesFigure->setCurrentIndex(FigureIndex("reservePercent"));
    ui_->SeriesTable->setRowCount(static_cast<int>(Figures().size()));
    ui_->SeriesChart->setRenderHint(QPainter::Antialiasing);
    OfferChartNumbers(*ui_->SeriesChart, QStringLiteral("График серии"));
    ui_->SeriesSplit->setSizes({760, 480});
    CloseOnEscape(*this);
    connectWidgets();
    updateButtons();
}

void SeriesWindow::connectWidgets() {
    connect(ui_->SeriesParameter, &QComboBox::currentIndexChanged, this, [this](int index) {
        showValuesOf(*ui_->SeriesValues, shownFirst_, static_cast<std::size_t>(index));
    });
    connect(ui_->SecondSeriesParameter, &QComboBox::currentIndexChanged, this, [this](int index) {
        showValuesOf(*ui_->SecondSeriesValues, shownSecond_,
                     index > 0 ? std::optional(static_cast<std::size_t>(index - 1)) : std::nullopt);
    });
    connect(ui_->SeriesTask, &QComboBox::currentIndexChanged, this, &SeriesWindow::chooseTask);
    connect(ui_->SeriesParameter, &QComboBox::currentIndexChanged, this, &SeriesWindow::showHeldTask);
    connect(ui_->SecondSeriesParameter, &QComboBox::currentIndexChanged, this, &SeriesWindow::showHeldTask);
    connect(ui_->SeriesValues, &QLineEdit::textChanged, this, &SeriesWindow::showHeldTask);
    connect(ui_->SeriesRuns, &QSpinBox::valueChanged, this, &SeriesWindow::showHeldTask);
    connect(ui_->SeriesPrecision, &QCheckBox::toggled, this, [this](bool on) {
        ui_->SeriesPercent->setEnabled(on);
        ui_->SeriesMaxRuns->setEnabled(on);
    });
    for (QLineEdit* field : {ui_->SeriesValues, ui_->SecondSeriesValues, ui_->SeriesSeed}) {
        connect(field, &QLineEdit::textChanged, this, &SeriesWindow::showStale);
    }
    for (QComboBox* box : {ui_->SeriesParameter, ui_->SecondSeriesParameter}) {
        connect(box, &QComboBox::currentIndexChanged, this, &SeriesWindow::showStale);
    }
    for (QSpinBox* box : {ui_->SeriesRuns, ui_->SeriesMaxRuns}) {
        connect(box, &QSpinBox::valueChanged, this, &SeriesWindow::showStale);
    }
    connect(ui_->SeriesPercent, &QDoubleSpinBox::valueChanged, this, &SeriesWindow::showStale);
    connect(ui_->SeriesPrecision, &QCheckBox::toggled, this, &SeriesWindow::showStale);
    connect(ui_->SeriesStart, &QPushButton::clicked, this, [this] { start(); });
    connect(ui_->SeriesCancel, &QPushButton::clicked, this, &SeriesWindow::cancel);
    connect(ui_->SeriesFigure, &QComboBox::currentIndexChanged, this, &SeriesWindow::redrawChart);
    connect(ui_->SeriesView, &QComboBox::currentIndexChanged, this, &SeriesWindow::redrawChart);
    connect(ui_->SeriesCsv, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral(".csv")); });
    connect(ui_->SeriesRunsCsv, &QPushButton::clicked, this, [this] {
        saveWithDialog(QStringLiteral("Таблица прогонов CSV (*.csv)"), QStringLiteral(".runs.csv"));
    });
    connect(ui_->SeriesPng, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral(".png")); });
    connect(ui_->SeriesSvg, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral(".svg")); });
    connect(ui_->SeriesDocument, &QPushButton::clicked, this, &SeriesWindow::saveDocumentWithDialog);
    connect(ui_->SeriesReport, &QPushButton::clicked, this, &SeriesWindow::addToReport);
}

SeriesWindow::~SeriesWindow() {
    cancelFlag_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
    delete ui_->SeriesChart->chart();
}

void SeriesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (result_) {
        FitTableWidth(*ui_->SeriesSplit, *ui_->SeriesTable);
    }
}

bool SeriesWindow::event(QEvent* event) {
    // The main window's fields are typed there: back here, the table may be out of date.
    if (event->type() == QEvent::WindowActivate) {
        showStale();
        showHeldTask(); // a task that repeats runs is run at the main window's value
    }
    // Opened again, the window starts at its first control, not in the table left last.
    if (event->type() == QEvent::Hide && focusWidget() == ui_->SeriesTable) {
        (ui_->SeriesTask->isVisibleTo(this) ? static_cast<QWidget*>(ui_->SeriesTask) : ui_->SeriesParameter)
            ->setFocus();
    }
    return QWidget::event(event);
}

QString SeriesWindow::rememberedValues(std::size_t parameter) const {
    const auto kept = remembered_.find(parameter);
    return kept != remembered_.end() ? kept->second
                                     : AssignmentValues(parameter, host_.formats().decimalSeparator);
}

void SeriesWindow::showValuesOf(QLineEdit& field, std::optional<std::size_t>& shown,
                                std::optional<std::size_t> parameter) {
    if (shown && *shown != FailuresParameter) {
        remembered_[*shown] = field.text();
    }
    shown = parameter;
    // The failures check box has two states, both compared: no values to give.
    const bool takesValues = parameter && *parameter != FailuresParameter;
    field.setText(takesValues ? rememberedValues(*parameter) : QString());
    field.setEnabled(takesValues);
}

void SeriesWindow::followVariant(const Variant& variant) {
    taskChoices_ = SeriesTaskChoices(variant.tasks, host_.formats().decimalSeparator);
    {
        const QSignalBlocker blocker(ui_->SeriesTask);
        ui_->SeriesTask->clear();
        for (const SeriesTaskChoice& choice : taskChoices_) {
            ui_->SeriesTask->addItem(choice.label);
        }
        ui_->SeriesTask->addItem(QStringLiteral("свои значения"));
        ui_->SeriesTask->setCurrentIndex(-1);
    }
    ui_->planForm->setRowVisible(ui_->SeriesTask, !taskChoices_.empty());
    // The variant's seed is the student's stream's: the checker knows it from the variant.
    ui_->SeriesSeed->setText(QString::number(variant.seed));
    ui_->SeriesTask->setCurrentIndex(0);
    // Every other parameter a task varies starts from its values too, when chosen by hand.
    for (const SeriesTaskChoice& choice : taskChoices_) {
        if (choice.parameter && !choice.values.isEmpty() && choice.parameter != shownFirst_) {
            remembered_[*choice.parameter] = ValuesText(choice.values);
        }
    }
}

std::optional<int> SeriesWindow::currentTask() const {
    const int index = heldChoice();
    if (static_cast<std::size_t>(index) >= taskChoices_.size()) {
        return std::nullopt;
    }
    return taskChoices_[static_cast<std::size_t>(index)].task;
}

void SeriesWindow::chooseTask(int index) {
    // «свои значения»: the fields stay as the student left them.
    if (index < 0 || static_cast<std::size_t>(index) >= taskChoices_.size()) {
        return;
    }
    const SeriesTaskChoice& choice = taskChoices_[static_cast<std::size_t>(index)];
    choosingTask_ = true;
    const std::size_t parameter = choice.parameter.value_or(RepeatedParameter);
    ui_->SecondSeriesParameter->setCurrentIndex(0);
    ui_->SeriesParameter->setCurrentIndex(static_cast<int>(parameter));
    if (!choice.parameter) {
        ui_->SeriesValues->setText(host_.fieldText(ParameterSpecs()[parameter].field));
    } else if (!choice.values.isEmpty()) {
        ui_->SeriesValues->setText(ValuesText(choice.values));
    }
    // A task's runs are run as many times as it says, not until a precision.
    ui_->SeriesPrecision->setChecked(false);
    ui_->SeriesRuns->setValue(choice.runs.value_or(AssignmentRunsPerPoint));
    choosingTask_ = false;
}

int SeriesWindow::heldChoice() const {
    const auto first = static_cast<std::size_t>(ui_->SeriesParameter->currentIndex());
    const SeriesFields fields{first,
                              ui_->SeriesValues->text(),
                              ui_->SecondSeriesParameter->currentIndex() > 0,
                              ui_->SeriesRuns->value(),
                              first < ParameterCount ? host_.fieldText(ParameterSpecs()[first].field)
                                                     : QString(),
                              host_.formats().decimalSeparator};
    const auto holds = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < taskChoices_.size() &&
               HoldsChoice(taskChoices_[static_cast<std::size_t>(index)], fields);
    };
    // The task shown stays while it holds, though another may hold as well.
    if (holds(ui_->SeriesTask->currentIndex())) {
        return ui_->SeriesTask->currentIndex();
    }
    for (int index = 0; static_cast<std::size_t>(index) < taskChoices_.size(); ++index) {
        if (holds(index)) {
            return index;
        }
    }
    return static_cast<int>(taskChoices_.size());
}

void SeriesWindow::showHeldTask() {
    if (choosingTask_ || taskChoices_.empty()) {
        return;
    }
    const QSignalBlocker blocker(ui_->SeriesTask);
    ui_->SeriesTask->setCurrentIndex(heldChoice());
}

QChart* SeriesWindow::chart() const {
    return ui_->SeriesChart->chart();
}

SeriesPlan SeriesWindow::plan() const {
    SeriesPlan plan;
    plan.formats = host_.formats();
    plan.reportDate = host_.currentDateTime();
    for (std::size_t k = 0; k < ParameterCount; ++k) {
        plan.base.texts[k] = host_.fieldText(ParameterSpecs()[k].field);
    }
    plan.base.failures = host_.failuresEnabled();
    const auto first = static_cast<std::size_t>(ui_->SeriesParameter->currentIndex());
    const QChar separator = plan.formats.decimalSeparator;
    plan.axes.push_back(ReadSeriesAxis(first, ui_->SeriesValues->text(), separator));
    if (ui_->SecondSeriesParameter->currentIndex() > 0) {
        const auto second = static_cast<std::size_t>(ui_->SecondSeriesParameter->currentIndex() - 1);
        if (second == first) {
            throw AppError(ErrorKind::SweepTextRejected,
                           QStringLiteral("Второй параметр — тот же, что первый («%1»): выберите другой "
                                          "или «нет».")
                               .arg(ParameterCaption(first)));
        }
        plan.axes.push_back(ReadSeriesAxis(second, ui_->SecondSeriesValues->text(), separator));
    }
    plan.runsPerPoint = static_cast<std::uint64_t>(ui_->SeriesRuns->value());
    if (ui_->SeriesPrecision->isChecked()) {
        plan.precision = PrecisionGoal{
            static_cast<std::size_t>(ui_->SeriesFigure->currentIndex()), ui_->SeriesPercent->value() / 100,
            static_cast<std::uint64_t>(std::max(ui_->SeriesMaxRuns->value(), ui_->SeriesRuns->value()))};
    }
    plan.seed = ReadSeed(ui_->SeriesSeed->text());
    plan.separateStreams = ui_->SeriesStreams->isChecked();
    return plan;
}

// Everything a series reads, the main window's fields and this window's own.
QStringList SeriesWindow::inputs() const {
    QStringList texts;
    for (std::size_t k = 0; k < ParameterCount; ++k) {
        texts.append(host_.fieldText(ParameterSpecs()[k].field));
    }
    texts << QString::number(static_cast<int>(host_.failuresEnabled()))
          << QString::number(ui_->SeriesParameter->currentIndex()) << ui_->SeriesValues->text()
          << QString::number(ui_->SecondSeriesParameter->currentIndex()) << ui_->SecondSeriesValues->text()
          << QString::number(ui_->SeriesRuns->value()) << QString::number(ui_->SeriesPrecision->isChecked())
          << QString::number(ui_->SeriesPercent->value()) << QString::number(ui_->SeriesMaxRuns->value())
          << ui_->SeriesSeed->text() << QString::number(ui_->SeriesStreams->isChecked());
    return texts;
}

bool SeriesWindow::start() {
    if (running()) {
        return false;
    }
    bool started = false;
    Guarded([&] {
        SeriesPlan plan = this->plan();
        CheckSeriesSize(plan);
        SeriesControl control;
        // One core is left to the window and its own run, which tick on the GUI thread.
        control.jobs = JobsBeside(std::thread::hardware_concurrency());
        if (!ConfirmLongSeries(*this, plan, control.jobs)) {
            return;
        }
        auto series = std::make_shared<Shown>(Shown{plan, SeriesView({}, {}, {}), RunStore(), inputs(), {}});
        cancelFlag_ = false;
        ui_->SeriesProgress->setValue(0);
        control.cancel = &cancelFlag_;
        // A store that can no longer write its file ends the series there,
        // keeping what was summed; the exception must not leave the worker.
        control.take = [this, series = series.get()](const RunResult& run) {
            if (series->failure) {
                return;
            }
            try {
                series->runs.add(run);
            } catch (const AppError& error) {
                series->failure = error;
                cancelFlag_ = true;
            }
        };
        control.progress =
            Queued(this, [this](std::uint64_t done, std::uint64_t total) { showProgress(done, total); });
        worker_ = std::jthread([this, series, control] {
            // Every point starts as the window's Start would start it: a
            // StartRun each, here rather than on the GUI thread.
            const auto run = [&] {
                CheckSeriesInput(series->plan);
                SeriesRuns runs = series->plan.runs();
                SeriesResult result = RunSeries(runs, control);
                series->view = SeriesView(series->plan.sweepAxes(), std::move(runs), std::move(result));
            };
            if (!GuardedOnWorker(this, run, [this](const AppError& error) { refuse(error); })) {
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, series] { finish(series); }, Qt::QueuedConnection);
        });
        started = true;
    });
    updateButtons();
    return started;
}

void SeriesWindow::cancel() {
    // Only a request: the worker still delivers its result through finish, and the buttons stay as
    // they are until then.
    cancelFlag_ = true;
}

void SeriesWindow::showProgress(std::uint64_t done, std::uint64_t total) {
    ui_->SeriesProgress->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
}

void SeriesWindow::refuse(const AppError& error) {
    worker_.join();
    worker_ = {};
    updateButtons();
    ShowError(error);
    emit finished();
}

void SeriesWindow::finish(const std::shared_ptr<Shown>& series) {
    worker_.join();
    worker_ = {};
    shown_ = std::move(*series);
    result_ = shown_->view.result();
    showProgress(result_->runsDone, result_->runsPlanned);
    showResult();
    updateButtons();
    if (shown_->failure) {
        ShowError(*shown_->failure);
    }
    emit finished();
}

void SeriesWindow::updateButtons() {
    const bool busy = running();
    // The key that started the series can stop it, and the one that stopped
    // it start the next: a disabled button would pass the focus on down the
    // chain, into the table.
    QPushButton* on = busy ? ui_->SeriesCancel : ui_->SeriesStart;
    QPushButton* off = busy ? ui_->SeriesStart : ui_->SeriesCancel;
    on->setEnabled(true);
    if (off->hasFocus()) {
        on->setFocus();
    }
    off->setEnabled(false);
    for (QPushButton* button : {ui_->SeriesCsv, ui_->SeriesRunsCsv, ui_->SeriesPng, ui_->SeriesSvg,
                                ui_->SeriesDocument, ui_->SeriesReport}) {
        button->setEnabled(!busy && result_.has_value());
    }
}

bool SeriesWindow::stale() const {
    return shown_ && shown_->inputs != inputs();
}

void SeriesWindow::showStale() {
    const bool old = stale();
    ui_->SeriesStale->setVisible(old);
    GreyCells(*ui_->SeriesTable, old);
}

void SeriesWindow::showResult() {
    const SeriesView& view = shown_->view;
    const QSignalBlocker blocker(ui_->SeriesView);
    ShowCells(*ui_->SeriesTable, view.cells(pairedDifferences(), WithTheory::Yes));
    ui_->SeriesTheoryNote->setText(view.theoryNote());
    ui_->SeriesTheoryNote->setVisible(!ui_->SeriesTheoryNote->text().isEmpty());
    FitTableWidth(*ui_->SeriesSplit, *ui_->SeriesTable);
    ui_->SeriesView->clear();
    ui_->SeriesView->addItems(view.viewNames());
    // With one point there is nothing to set the means against: its spread is the question.
    ui_->SeriesView->setCurrentIndex(view.result().points.size() == 1 ? 1 : 0);
    showStale();
    redrawChart();
}

std::vector<FigureSummary> SeriesWindow::pairedDifferences() const {
    if (!result_ || result_->points.size() != 2) {
        return {};
    }
    return PairedDifferences(shown_->runs, 0, 1);
}

void SeriesWindow::redrawChart() {
    if (!result_) {
        return;
    }
    QChart* old = ui_->SeriesChart->chart();
    ui_->SeriesChart->setChart(makeChart(static_cast<std::size_t>(ui_->SeriesFigure->currentIndex())));
    delete old;
}

QChart* SeriesWindow::makeChart(std::size_t figure) const {
    const SeriesView& view = shown_->view;
    const int chosen = ui_->SeriesView->currentIndex();
    if (chosen <= 0) {
        return MakeParameterChart(view.meansChart(figure, WithTheory::Yes), view.runs().formats);
    }
    const auto point = static_cast<std::size_t>(chosen - 1);
    return MakeHistogramChart(view.histogram(figure, point, shown_->runs), view.runs().formats);
}

QString SeriesWindow::csvText() const {
    return result_ ? QString::fromStdString(SummaryCsv(shown_->view.table())) : QString();
}

QString SeriesWindow::runsCsvText() const {
    return result_ ? QString::fromStdString(RunsCsv(shown_->view.runs().points, shown_->runs)) : QString();
}

void SeriesWindow::saveCsv(const QString& path) const {
    WriteReplacingFile(path, csvText().toUtf8());
}

void SeriesWindow::saveRunsCsv(const QString& path) const {
    if (!result_) {
        return;
    }
    // Row by row from the store: a series of millions of runs is never one text.
    WriteReplacingFile(
        path, [this](const FileSink& sink) { WriteRunsCsv(sink, shown_->view.runs().points, shown_->runs); });
}

void SeriesWindow::saveChart(const QString& path) const {
    if (!result_) {
        return;
    }
    std::unique_ptr<QChart> chart(makeChart(static_cast<std::size_t>(ui_->SeriesFigure->currentIndex())));
    const QByteArray bytes =
        path.endsWith(QLatin1String(".svg")) ? ChartSvg(std::move(chart)) : ChartPng(std::move(chart));
    if (bytes.isEmpty()) {
        Raise(ErrorKind::BitmapRejected);
    }
    WriteReplacingFile(path, bytes);
}

QStringList SeriesWindow::reportLines() const {
    return result_ ? SeriesReportLines(shown_->view, pairedDifferences()) : QStringList();
}

SeriesReportTable SeriesWindow::reportTable() const {
    return result_ ? SeriesTable(shown_->view, pairedDifferences()) : SeriesReportTable{};
}

void SeriesWindow::addToReport() {
    Guarded([this] {
        if (!result_) {
            return;
        }
        QString note;
        if (provenance_ != nullptr) {
            SeriesProvenance series = SeriesProvenanceOf(shown_->plan);
            series.complete = result_->complete();
            note = provenance_->seriesLine(series).value_or(QString());
        }
        host_.appendReportTable(reportTable(), note);
    });
}

// A file named after what it holds and the day: the chart's figure, or the varied parameters.
QString SeriesWindow::proposedName(const QString& what, const QString& suffix) const {
    return ProposedFileName(what, host_.currentDateTime().date(), suffix);
}

void SeriesWindow::saveWithDialog(const QString& filter, const QString& suffix) {
    const bool picture = suffix == QLatin1String(".png") || suffix == QLatin1String(".svg");
    QStringList varied;
    for (const SeriesAxis& axis : shown_->plan.axes) {
        varied.append(ParameterCaption(axis.parameter));
    }
    const QString what = picture ? ui_->SeriesFigure->currentText()
                                 : QStringLiteral("Серия ") + varied.join(QStringLiteral(" и "));
    const bool runs = suffix == QLatin1String(".runs.csv");
    const QString fileSuffix = runs ? QStringLiteral(".csv") : suffix;
    const QString path = SavePath(this, filter, fileSuffix,
                                  proposedName(runs ? what + QStringLiteral(" прогоны") : what, fileSuffix));
    if (path.isEmpty()) {
        return;
    }
    Guarded([&] {
        if (picture) {
            saveChart(path);
        } else if (runs) {
            saveRunsCsv(path);
        } else {
            saveCsv(path);
        }
    });
}

} // namespace packetsim
