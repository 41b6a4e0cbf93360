#include "ui/SeriesWindow.h"

#include "charts/ChartFile.h"
#include "charts/HistogramChart.h"
#include "charts/ParameterChart.h"
#include "experiments/Figures.h"
#include "experiments/RunsTable.h"
#include "experiments/SeriesChart.h"
#include "experiments/SeriesInput.h"
#include "experiments/SeriesReport.h"
#include "ui/ChartNumbersCommand.h"
#include "ui/HandlerGuard.h"
#include "ui/RunStreams.h"
#include "ui/SavePath.h"
#include "ui/TForm1.h"
#include "ui/WindowKeys.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace packetsim {

namespace {

void AddParameters(QComboBox& box) {
    for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
        box.addItem(ParameterCaption(parameter), QVariant::fromValue(parameter));
    }
}

// The table's side of the splitter takes the width its columns need where
// they all fit beside the chart at its least width: two points and their
// difference at the window's first size, one point leaving the chart the
// room. A table that must scroll anyway shares the width evenly.
void FitTableWidth(QTableWidget& table) {
    QWidget* side = table.parentWidget();
    auto* split = side != nullptr ? qobject_cast<QSplitter*>(side->parentWidget()) : nullptr;
    if (split == nullptr || split->count() != 2) {
        return;
    }
    const QList<int> sizes = split->sizes();
    const int total = sizes[0] + sizes[1];
    const int needed = table.verticalHeader()->sizeHint().width() + table.horizontalHeader()->length() +
                       2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
    const int width = needed <= total - split->widget(1)->minimumSizeHint().width() ? needed : total / 2;
    split->setSizes({width, total - width});
}

} // namespace

SeriesWindow::SeriesWindow(TForm1& form1, QWidget* parent)
    : QWidget(parent, Qt::Window), form1_(form1), parameter_(new QComboBox), values_(new QLineEdit),
      second_(new QComboBox), secondValues_(new QLineEdit), runs_(new QSpinBox),
      precision_(new QCheckBox(QStringLiteral("до ±"))), percent_(new QDoubleSpinBox), maxRuns_(new QSpinBox),
      seed_(new QLineEdit), start_(new QPushButton(QStringLiteral("Пуск"))),
      cancel_(new QPushButton(QStringLiteral("Отмена"))), progress_(new QProgressBar),
      table_(new QTableWidget), figure_(new QComboBox), view_(new QComboBox), chart_(new QChartView),
      csv_(new QPushButton(QStringLiteral("CSV…"))),
      runsCsv_(new QPushButton(QStringLiteral("Прогоны CSV…"))),
      png_(new QPushButton(QStringLiteral("PNG…"))), svg_(new QPushButton(QStringLiteral("SVG…"))),
      document_(new QPushButton(QStringLiteral("Документ RTF…"))),
      report_(new QPushButton(QStringLiteral("Добавить в отчёт"))) {
    setObjectName(QStringLiteral("SeriesWindow"));
    setWindowTitle(QStringLiteral("Серия прогонов"));
    parameter_->setObjectName(QStringLiteral("SeriesParameter"));
    values_->setObjectName(QStringLiteral("SeriesValues"));
    second_->setObjectName(QStringLiteral("SecondSeriesParameter"));
    secondValues_->setObjectName(QStringLiteral("SecondSeriesValues"));
    AddParameters(*parameter_);
    parameter_->setCurrentIndex(static_cast<int>(Field::EP));
    values_->setText(rememberedValues(static_cast<std::size_t>(Field::EP)));
    for (QLineEdit* field : {values_, secondValues_}) {
        field->setToolTip(QStringLiteral("Список «1, 2, 5» (через «;», если в числах запятая) или диапазон "
                                         "«от:до:шаг». Дробную часть можно отделить запятой или точкой."));
        field->setPlaceholderText(QStringLiteral("например, 1, 2, 5 или 1:5:1"));
    }
    second_->addItem(QStringLiteral("нет"));
    AddParameters(*second_);
    secondValues_->setEnabled(false);
    runs_->setRange(1, MaxRunsPerPoint);
    runs_->setToolTip(QStringLiteral("От 1 до %1 прогонов в каждой точке").arg(MaxRunsPerPoint));
    runs_->setValue(20);
    percent_->setRange(0.1, 100);
    percent_->setDecimals(1);
    percent_->setSingleStep(0.5);
    percent_->setValue(2);
    percent_->setSuffix(QStringLiteral(" %"));
    maxRuns_->setRange(2, 100'000);
    maxRuns_->setValue(10000);
    precision_->setToolTip(QStringLiteral("Каждая точка идёт, пока половина 95 % интервала показателя на "
                                          "графике не станет не больше заданной доли его среднего; "
                                          "«Прогонов в точке» — наименьшее число прогонов"));
    seed_->setText(QString::number(ClockSeed()));
    cancel_->setEnabled(false);
    progress_->setRange(0, 1000);
    progress_->setValue(0);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Параметр:"), parameter_);
    form->addRow(QStringLiteral("Значения:"), values_);
    form->addRow(QStringLiteral("Второй параметр:"), second_);
    form->addRow(QStringLiteral("Его значения:"), secondValues_);
    form->addRow(QStringLiteral("Прогонов в точке (до %1):").arg(MaxRunsPerPoint), runs_);
    auto* precisionRow = new QHBoxLayout;
    precisionRow->addWidget(precision_);
    precisionRow->addWidget(percent_);
    precisionRow->addWidget(new QLabel(QStringLiteral("среднего показателя на графике, не более")));
    precisionRow->addWidget(maxRuns_);
    precisionRow->addWidget(new QLabel(QStringLiteral("прогонов в точке")));
    precisionRow->addStretch(1);
    // One row, several fields: each is named by the words around it.
    percent_->setAccessibleName(QStringLiteral("Точность: до ± % среднего показателя на графике"));
    maxRuns_->setAccessibleName(QStringLiteral("Точность: не более прогонов в точке"));
    form->addRow(QStringLiteral("Точность:"), precisionRow);
    form->addRow(QStringLiteral("Начальное число (seed):"), seed_);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(start_);
    runRow->addWidget(cancel_);
    runRow->addWidget(progress_, 1);
    form->addRow(runRow);

    for (const Figure& figure : Figures()) {
        figure_->addItem(FigureLabel(figure.name));
    }
    figure_->setCurrentIndex(FigureIndex("reservePercent"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAccessibleName(QStringLiteral("Итоги серии"));
    table_->setRowCount(static_cast<int>(Figures().size()));
    auto* chartSide = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* figureRow = new QFormLayout;
    figureRow->addRow(QStringLiteral("Показатель на графике:"), figure_);
    figureRow->addRow(QStringLiteral("График:"), view_);
    chartLayout->addLayout(figureRow);
    chartLayout->addWidget(chart_, 1);
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(420, 300);
    OfferChartNumbers(*chart_, QStringLiteral("График серии"));
    auto* tableSide = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableSide);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto* meaning = new QLabel(QStringLiteral("В ячейках: среднее ± половина 95 % доверительного интервала "
                                              "среднего"));
    meaning->setObjectName(QStringLiteral("TableMeaning"));
    tableLayout->addWidget(meaning);
    tableLayout->addWidget(table_, 1);
    auto* split = new QSplitter;
    split->addWidget(tableSide);
    split->addWidget(chartSide);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({560, 540});

    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(new QLabel(QStringLiteral("Сохранить:")));
    exportRow->addWidget(csv_);
    exportRow->addWidget(runsCsv_);
    exportRow->addWidget(png_);
    exportRow->addWidget(svg_);
    exportRow->addWidget(document_);
    exportRow->addStretch(1);
    exportRow->addWidget(report_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(split, 1);
    layout->addLayout(exportRow);
    resize(1280, 700); // two points, their difference and the chart side by side

    connect(parameter_, &QComboBox::currentIndexChanged, this,
            [this](int index) { showValuesOf(*values_, shownFirst_, static_cast<std::size_t>(index)); });
    connect(second_, &QComboBox::currentIndexChanged, this, [this](int index) {
        showValuesOf(*secondValues_, shownSecond_,
                     index > 0 ? std::optional(static_cast<std::size_t>(index - 1)) : std::nullopt);
    });
    CloseOnEscape(*this);
    connect(precision_, &QCheckBox::toggled, this, [this](bool on) {
        percent_->setEnabled(on);
        maxRuns_->setEnabled(on);
    });
    percent_->setEnabled(false);
    maxRuns_->setEnabled(false);
    connect(start_, &QPushButton::clicked, this, [this] { start(); });
    connect(cancel_, &QPushButton::clicked, this, &SeriesWindow::cancel);
    connect(figure_, &QComboBox::currentIndexChanged, this, &SeriesWindow::redrawChart);
    connect(view_, &QComboBox::currentIndexChanged, this, &SeriesWindow::redrawChart);
    connect(runsCsv_, &QPushButton::clicked, this, [this] {
        const QString path =
            SavePath(this, QStringLiteral("Таблица прогонов CSV (*.csv)"), QStringLiteral(".csv"));
        if (const QString problem = path.isEmpty() ? QString() : saveRunsCsv(path); !problem.isEmpty()) {
            ShowError(AppError(ErrorKind::FileNotCreated, problem));
        }
    });
    connect(csv_, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral(".csv")); });
    connect(png_, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral(".png")); });
    connect(svg_, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral(".svg")); });
    document_->setObjectName(QStringLiteral("SeriesDocument"));
    document_->setAccessibleName(QStringLiteral("Сохранить документ RTF: таблица и графики"));
    document_->setToolTip(QStringLiteral("Один документ RTF: заголовок серии, таблица, как в отчёте, и "
                                         "графики выбранных показателей"));
    connect(document_, &QPushButton::clicked, this, &SeriesWindow::saveDocumentWithDialog);
    connect(report_, &QPushButton::clicked, this, &SeriesWindow::addToReport);
    updateButtons();
}

SeriesWindow::~SeriesWindow() {
    cancelFlag_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
    delete chart_->chart();
}

QString SeriesWindow::rememberedValues(std::size_t parameter) const {
    const auto kept = remembered_.find(parameter);
    return kept != remembered_.end() ? kept->second
                                     : AssignmentValues(parameter, form1_.formats().decimalSeparator);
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

void SeriesWindow::choose(std::size_t parameter, const QString& values) {
    parameter_->setCurrentIndex(static_cast<int>(parameter));
    values_->setText(values);
}

void SeriesWindow::chooseSecond(std::optional<std::size_t> parameter, const QString& values) {
    second_->setCurrentIndex(parameter ? static_cast<int>(*parameter) + 1 : 0);
    secondValues_->setText(values);
}

void SeriesWindow::setRunsPerPoint(int runs) {
    runs_->setValue(runs);
}

void SeriesWindow::setPrecision(std::optional<double> percent, int maxRuns) {
    precision_->setChecked(percent.has_value());
    if (percent) {
        percent_->setValue(*percent);
    }
    maxRuns_->setValue(maxRuns);
}

void SeriesWindow::setSeed(std::uint64_t seed) {
    seed_->setText(QString::number(seed));
}

std::uint64_t SeriesWindow::seed() const {
    bool ok = false;
    const std::uint64_t value = seed_->text().trimmed().toULongLong(&ok);
    if (!ok) {
        RaiseTextRejected(ErrorKind::IntegerTextRejected, seed_->text());
    }
    return value;
}

void SeriesWindow::chooseFigure(int figure) {
    figure_->setCurrentIndex(figure);
}

void SeriesWindow::chooseView(int view) {
    view_->setCurrentIndex(view);
}

QChart* SeriesWindow::chart() const {
    return chart_->chart();
}

SeriesPlan SeriesWindow::plan() const {
    SeriesPlan plan;
    plan.formats = form1_.formats();
    plan.reportDate = form1_.currentDateTime();
    for (std::size_t k = 0; k < ParameterCount; ++k) {
        plan.base.texts[k] = form1_.fieldText(ParameterSpecs()[k].field);
    }
    plan.base.failures = form1_.failuresEnabled();
    const auto first = static_cast<std::size_t>(parameter_->currentIndex());
    const QChar separator = plan.formats.decimalSeparator;
    plan.axes.push_back(ReadSeriesAxis(first, values_->text(), separator));
    if (second_->currentIndex() > 0) {
        const auto second = static_cast<std::size_t>(second_->currentIndex() - 1);
        if (second != first) {
            plan.axes.push_back(ReadSeriesAxis(second, secondValues_->text(), separator));
        }
    }
    plan.runsPerPoint = static_cast<std::uint64_t>(runs_->value());
    if (precision_->isChecked()) {
        plan.precision =
            PrecisionGoal{static_cast<std::size_t>(figure_->currentIndex()), percent_->value() / 100,
                          static_cast<std::uint64_t>(std::max(maxRuns_->value(), runs_->value()))};
    }
    plan.seed = seed();
    return plan;
}

bool SeriesWindow::start() {
    if (running()) {
        return false;
    }
    bool started = false;
    Guarded([&] {
        auto series = std::make_shared<Shown>();
        series->plan = plan();
        CheckSeriesInput(series->plan);
        CheckSeriesPlan(series->plan);
        series->runs = series->plan.runs();
        cancelFlag_ = false;
        progress_->setValue(0);
        SeriesControl control;
        // One core is left to the window and its own run, which tick on the GUI thread.
        control.jobs = std::max(1u, std::thread::hardware_concurrency() - 1);
        control.cancel = &cancelFlag_;
        // Kept for the histograms, the paired differences and the runs table.
        control.take = [list = &series->runList](const RunResult& run) { list->push_back(run); };
        control.progress = [this](std::uint64_t done, std::uint64_t total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
        };
        worker_ = std::jthread([this, series, control] {
            series->result = RunSeries(series->runs, control);
            QMetaObject::invokeMethod(
                this, [this, series] { finish(series); }, Qt::QueuedConnection);
        });
        started = true;
    });
    updateButtons();
    return started;
}

void SeriesWindow::cancel() {
    cancelFlag_ = true;
}

void SeriesWindow::showProgress(std::uint64_t done, std::uint64_t total) {
    progress_->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
}

void SeriesWindow::finish(const std::shared_ptr<Shown>& series) {
    worker_.join();
    worker_ = {};
    shown_ = std::move(*series);
    result_ = shown_->result;
    showProgress(result_->runsDone, result_->runsPlanned);
    showResult();
    updateButtons();
    emit finished();
}

void SeriesWindow::updateButtons() {
    const bool busy = running();
    start_->setEnabled(!busy);
    cancel_->setEnabled(busy);
    for (QPushButton* button : {csv_, runsCsv_, png_, svg_, document_, report_}) {
        button->setEnabled(!busy && result_.has_value());
    }
}

void SeriesWindow::showResult() {
    const QChar separator = shown_->plan.formats.decimalSeparator;
    const std::vector<SweepAxis> axes = shown_->plan.sweepAxes();
    const auto& points = result_->points;
    table_->clear();
    table_->setColumnCount(static_cast<int>(points.size()));
    QStringList rows;
    for (const Figure& figure : Figures()) {
        rows.append(FigureLabel(figure.name));
    }
    table_->setVerticalHeaderLabels(rows);
    for (std::size_t point = 0; point < points.size(); ++point) {
        const auto column = static_cast<int>(point);
        table_->setHorizontalHeaderItem(
            column, new QTableWidgetItem(
                        PointCaption(axes, point).replace(QStringLiteral(", "), QStringLiteral("\n")) +
                        (point < result_->precision.size()
                             ? QStringLiteral("\n") + PointPrecisionText(result_->precision[point], separator)
                             : QStringLiteral("\n%1 прог.").arg(points[point].finished()))));
        const auto figures = points[point].figures();
        for (std::size_t k = 0; k < figures.size(); ++k) {
            table_->setItem(static_cast<int>(k), column,
                            new QTableWidgetItem(MeanAndInterval(figures[k], separator) +
                                                 QStringLiteral("  ") + SpreadText(figures[k], separator)));
        }
    }
    showDifferences();
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    FitTableWidth(*table_);
    const QSignalBlocker blocker(view_);
    view_->clear();
    view_->addItem(QStringLiteral("средние по точкам"));
    for (std::size_t point = 0; point < points.size(); ++point) {
        view_->addItem(QStringLiteral("гистограмма по прогонам: ") + PointCaption(axes, point));
    }
    // With one point there is nothing to set the means against: its spread is the question.
    view_->setCurrentIndex(points.size() == 1 ? 1 : 0);
    redrawChart();
}

// Two points compared: a column of the differences, run by run, so that the
// interval is that of the difference itself (the runs share their streams).
void SeriesWindow::showDifferences() {
    const std::vector<FigureSummary> differences = pairedDifferences();
    if (differences.empty()) {
        return;
    }
    const QChar separator = shown_->plan.formats.decimalSeparator;
    const std::vector<SweepAxis> axes = shown_->plan.sweepAxes();
    const int column = table_->columnCount();
    table_->setColumnCount(column + 1);
    auto* header = new QTableWidgetItem(
        QStringLiteral("Разность (парная):\n%1\nминус %2").arg(PointCaption(axes, 1), PointCaption(axes, 0)));
    header->setToolTip(QStringLiteral("Прогон k обеих точек идёт на одном потоке (seed + k): ± — половина "
                                      "95 % интервала разностей прогон за прогоном"));
    table_->setHorizontalHeaderItem(column, header);
    for (std::size_t k = 0; k < differences.size(); ++k) {
        table_->setItem(static_cast<int>(k), column,
                        new QTableWidgetItem(MeanAndInterval(differences[k], separator)));
    }
}

std::vector<FigureSummary> SeriesWindow::pairedDifferences() const {
    if (!result_ || result_->points.size() != 2) {
        return {};
    }
    return PairedDifferences(pointRuns(0), pointRuns(1));
}

PointRuns SeriesWindow::pointRuns(std::size_t point) const {
    PointRuns runs;
    for (const RunResult& run : shown_->runList) {
        if (run.point == point) {
            runs.push_back(RunFigureValues(run));
        }
    }
    return runs;
}

void SeriesWindow::redrawChart() {
    if (!result_) {
        return;
    }
    QChart* old = chart_->chart();
    chart_->setChart(makeChart());
    delete old;
}

QChart* SeriesWindow::makeChart() const {
    return makeChart(static_cast<std::size_t>(figure_->currentIndex()));
}

QChart* SeriesWindow::makeChart(std::size_t figure) const {
    const int view = view_->currentIndex();
    if (view <= 0) {
        return MakeParameterChart(chartData(figure), shown_->plan.formats);
    }
    const auto point = static_cast<std::size_t>(view - 1);
    HistogramChartData data;
    data.xTitle = FigureLabel(Figures().at(figure).name);
    data.yTitle = QStringLiteral("число прогонов");
    for (const auto& values : pointRuns(point)) {
        data.values.push_back(values.at(figure));
    }
    const FigureSummary summary = result_->points.at(point).figures().at(figure);
    data.marks = MeanMarks(summary);
    data.title = QStringLiteral("%1 по %2 прогонам: %3, %4")
                     .arg(data.xTitle)
                     .arg(summary.count)
                     .arg(MeanAndInterval(summary, shown_->plan.formats.decimalSeparator),
                          SpreadText(summary, shown_->plan.formats.decimalSeparator));
    if (shown_->plan.axes.size() > 0 && result_->points.size() > 1) {
        data.title += QStringLiteral("\n") + PointCaption(shown_->plan.sweepAxes(), point);
    }
    return MakeHistogramChart(data, shown_->plan.formats);
}

ParameterChartData SeriesWindow::chartData(std::size_t figure) const {
    ParameterChartData data =
        SeriesChartData(shown_->plan.sweepAxes(), shown_->runs.points, table(), static_cast<int>(figure));
    data.title =
        seriesTitle() + QStringLiteral("; отрезки: 95 % интервал среднего; seed %1").arg(shown_->plan.seed);
    // Lines named "Пакетов всего = 200", "… = 400" are cut to the same
    // text where the legend is narrow: the legend gives the values, the
    // title the parameter they are of.
    if (data.lines.size() > 1) {
        const QString first = data.lines.front().name;
        const QString common = first.left(first.indexOf(QStringLiteral(" = ")));
        const QString prefix = common + QStringLiteral(" = ");
        if (!common.isEmpty() &&
            std::all_of(data.lines.begin(), data.lines.end(),
                        [&prefix](const auto& line) { return line.name.startsWith(prefix); })) {
            for (auto& line : data.lines) {
                line.name.remove(0, prefix.size());
            }
            data.title += QStringLiteral("; линии — %1").arg(common);
        }
    }
    return data;
}

QString SeriesWindow::seriesTitle() const {
    if (result_->complete()) {
        return QStringLiteral("Серия прогонов: %1 прогонов в точке")
            .arg(SeriesRunsText(shown_->plan, *result_).remove(QStringLiteral(" в точке")));
    }
    // A cancel leaves a prefix of the series: whole points, then part of one,
    // then points with no run at all.
    std::uint64_t fewest = shown_->plan.runsPerPoint;
    std::uint64_t most = 0;
    for (const BatchSummary& point : result_->points) {
        fewest = std::min<std::uint64_t>(fewest, point.finished());
        most = std::max<std::uint64_t>(most, point.finished());
    }
    const QString perPoint =
        fewest == most ? QString::number(most) : QStringLiteral("от %1 до %2").arg(fewest).arg(most);
    return QStringLiteral("Серия прервана: %1 из %2 прогонов, в точке %3")
        .arg(result_->runsDone)
        .arg(result_->runsPlanned)
        .arg(perPoint);
}

SummaryTable SeriesWindow::table() const {
    return MakeSummaryTable(shown_->runs.points, *result_);
}

QString SeriesWindow::csvText() const {
    return result_ ? QString::fromStdString(SummaryCsv(table())) : QString();
}

QString SeriesWindow::saveCsv(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csvText().toUtf8()) < 0) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
    }
    return {};
}

QString SeriesWindow::runsCsvText() const {
    return result_ ? QString::fromStdString(RunsCsv(shown_->runs.points, shown_->runList)) : QString();
}

QString SeriesWindow::saveRunsCsv(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(runsCsvText().toUtf8()) < 0) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
    }
    return {};
}

QString SeriesWindow::saveChart(const QString& path) const {
    if (!result_) {
        return QStringLiteral("no series to draw");
    }
    std::vector<std::unique_ptr<QChart>> charts;
    charts.emplace_back(makeChart());
    return SaveCharts(std::move(charts), path);
}

QStringList SeriesWindow::reportLines() const {
    return result_ ? SeriesReportLines(shown_->plan, *result_, pairedDifferences()) : QStringList();
}

void SeriesWindow::addToReport() {
    Guarded([this] { form1_.appendReportTable(reportLines()); });
}

void SeriesWindow::saveWithDialog(const QString& filter, const QString& suffix) {
    const QString path = SavePath(this, filter, suffix);
    if (path.isEmpty()) {
        return;
    }
    const QString problem = suffix == QLatin1String(".csv") ? saveCsv(path) : saveChart(path);
    if (!problem.isEmpty()) {
        ShowError(AppError(ErrorKind::FileNotCreated, problem));
    }
}

} // namespace packetsim
