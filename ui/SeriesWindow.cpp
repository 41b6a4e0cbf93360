#include "ui/SeriesWindow.h"

#include "charts/ChartFile.h"
#include "charts/ParameterChart.h"
#include "experiments/Figures.h"
#include "experiments/SeriesChart.h"
#include "experiments/SeriesReport.h"
#include "ui/HandlerGuard.h"
#include "ui/RunStreams.h"
#include "ui/TForm1.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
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

} // namespace

SeriesWindow::SeriesWindow(TForm1& form1, QWidget* parent)
    : QWidget(parent, Qt::Window), form1_(form1), parameter_(new QComboBox), values_(new QLineEdit),
      second_(new QComboBox), secondValues_(new QLineEdit), runs_(new QSpinBox),
      precision_(new QCheckBox(QStringLiteral("до ±"))), percent_(new QDoubleSpinBox), maxRuns_(new QSpinBox),
      seed_(new QLineEdit), start_(new QPushButton(QStringLiteral("Пуск"))),
      cancel_(new QPushButton(QStringLiteral("Отмена"))), progress_(new QProgressBar),
      table_(new QTableWidget), figure_(new QComboBox), chart_(new QChartView),
      csv_(new QPushButton(QStringLiteral("CSV…"))), png_(new QPushButton(QStringLiteral("PNG…"))),
      svg_(new QPushButton(QStringLiteral("SVG…"))),
      report_(new QPushButton(QStringLiteral("Добавить в отчёт"))) {
    setObjectName(QStringLiteral("SeriesWindow"));
    setWindowTitle(QStringLiteral("Серия прогонов"));
    AddParameters(*parameter_);
    parameter_->setCurrentIndex(static_cast<int>(Field::EP));
    values_->setText(QStringLiteral("1:5:1"));
    values_->setToolTip(
        QStringLiteral("Список «1,2,5» (через «;», если в числах запятая) или диапазон «от:до:шаг»"));
    second_->addItem(QStringLiteral("нет"));
    AddParameters(*second_);
    secondValues_->setEnabled(false);
    runs_->setRange(1, 100'000);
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
    form->addRow(QStringLiteral("Прогонов в точке:"), runs_);
    auto* precisionRow = new QHBoxLayout;
    precisionRow->addWidget(precision_);
    precisionRow->addWidget(percent_);
    precisionRow->addWidget(new QLabel(QStringLiteral("среднего показателя на графике, не более")));
    precisionRow->addWidget(maxRuns_);
    precisionRow->addWidget(new QLabel(QStringLiteral("прогонов в точке")));
    precisionRow->addStretch(1);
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
    table_->setRowCount(static_cast<int>(Figures().size()));
    auto* chartSide = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* figureRow = new QFormLayout;
    figureRow->addRow(QStringLiteral("Показатель на графике:"), figure_);
    chartLayout->addLayout(figureRow);
    chartLayout->addWidget(chart_, 1);
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(420, 300);
    auto* split = new QSplitter;
    split->addWidget(table_);
    split->addWidget(chartSide);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({560, 540});

    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(new QLabel(QStringLiteral("Сохранить:")));
    exportRow->addWidget(csv_);
    exportRow->addWidget(png_);
    exportRow->addWidget(svg_);
    exportRow->addStretch(1);
    exportRow->addWidget(report_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(split, 1);
    layout->addLayout(exportRow);
    resize(1100, 700);

    // The failures check box has two states, both compared: no values to give.
    constexpr int failures = static_cast<int>(FailuresParameter);
    connect(parameter_, &QComboBox::currentIndexChanged, this,
            [this](int index) { values_->setEnabled(index != failures); });
    connect(second_, &QComboBox::currentIndexChanged, this,
            [this](int index) { secondValues_->setEnabled(index > 0 && index - 1 != failures); });
    connect(precision_, &QCheckBox::toggled, this, [this](bool on) {
        percent_->setEnabled(on);
        maxRuns_->setEnabled(on);
    });
    percent_->setEnabled(false);
    maxRuns_->setEnabled(false);
    connect(start_, &QPushButton::clicked, this, [this] { start(); });
    connect(cancel_, &QPushButton::clicked, this, &SeriesWindow::cancel);
    connect(figure_, &QComboBox::currentIndexChanged, this, &SeriesWindow::redrawChart);
    connect(csv_, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral(".csv")); });
    connect(png_, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral(".png")); });
    connect(svg_, &QPushButton::clicked, this,
            [this] { saveWithDialog(QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral(".svg")); });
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

SeriesPlan SeriesWindow::plan() const {
    SeriesPlan plan;
    plan.formats = form1_.formats();
    plan.reportDate = form1_.currentDateTime();
    for (std::size_t k = 0; k < ParameterCount; ++k) {
        plan.base.texts[k] = form1_.fieldText(ParameterSpecs()[k].field);
    }
    plan.base.failures = form1_.failuresEnabled();
    const auto first = static_cast<std::size_t>(parameter_->currentIndex());
    plan.axes.push_back(ReadSeriesAxis(first, values_->text()));
    if (second_->currentIndex() > 0) {
        const auto second = static_cast<std::size_t>(second_->currentIndex() - 1);
        if (second != first) {
            plan.axes.push_back(ReadSeriesAxis(second, secondValues_->text()));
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
        CheckSeriesPlan(series->plan);
        series->runs = series->plan.runs();
        cancelFlag_ = false;
        progress_->setValue(0);
        SeriesControl control;
        // One core is left to the window and its own run, which tick on the GUI thread.
        control.jobs = std::max(1u, std::thread::hardware_concurrency() - 1);
        control.cancel = &cancelFlag_;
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
    for (QPushButton* button : {csv_, png_, svg_, report_}) {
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
                            new QTableWidgetItem(MeanAndInterval(figures[k], separator)));
        }
    }
    table_->resizeColumnsToContents();
    redrawChart();
}

void SeriesWindow::redrawChart() {
    if (!result_) {
        return;
    }
    QChart* old = chart_->chart();
    chart_->setChart(MakeParameterChart(chartData()));
    delete old;
}

ParameterChartData SeriesWindow::chartData() const {
    ParameterChartData data =
        SeriesChartData(shown_->plan.sweepAxes(), shown_->runs.points, table(), figure_->currentIndex());
    data.title = QStringLiteral("Серия прогонов: %1 прогонов в точке, seed %2")
                     .arg(SeriesRunsText(shown_->plan, *result_).remove(QStringLiteral(" в точке")))
                     .arg(shown_->plan.seed);
    return data;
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

QString SeriesWindow::saveChart(const QString& path) const {
    if (!result_) {
        return QStringLiteral("no series to draw");
    }
    std::vector<std::unique_ptr<QChart>> charts;
    charts.emplace_back(MakeParameterChart(chartData()));
    return SaveCharts(std::move(charts), path);
}

QStringList SeriesWindow::reportLines() const {
    return result_ ? SeriesReportLines(shown_->plan, *result_) : QStringList();
}

void SeriesWindow::addToReport() {
    Guarded([this] { form1_.appendReportTable(reportLines()); });
}

void SeriesWindow::saveWithDialog(const QString& filter, const QString& suffix) {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить"), QString(), filter);
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(suffix)) {
        path += suffix;
    }
    const QString problem = suffix == QLatin1String(".csv") ? saveCsv(path) : saveChart(path);
    if (!problem.isEmpty()) {
        ShowError(AppError(ErrorKind::FileNotCreated, problem));
    }
}

} // namespace packetsim
