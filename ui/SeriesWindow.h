#pragma once
// «Серия прогонов»: the fields of the main window with one or two of them
// varied, some runs per point on worker threads, and per point each figure's
// mean with its 95 % interval, as a table and as a chart. Not modal; the main
// window's own run, its model state and its stream are never touched.

#include "charts/ParameterChart.h"
#include "experiments/PairedDifference.h"
#include "experiments/Series.h"
#include "experiments/SummaryTable.h"
#include "richtext/TableDocument.h"

#include <QWidget>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <thread>

class QChart;
class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace packetsim {

class TForm1;

class SeriesWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SeriesWindow(TForm1& form1, QWidget* parent = nullptr);
    ~SeriesWindow() override;

    // The plan from the main window's fields and this window's choices.
    // Throws AppError, the window's error for a text it cannot read.
    SeriesPlan plan() const;

    // «Пуск»: checks the plan (showing its error as the window shows errors)
    // and starts the series on worker threads. Returns whether it started.
    bool start();
    // «Отмена»: no further run starts; the runs in progress finish and count.
    void cancel();
    bool running() const { return worker_.joinable(); }

    // The last series, complete or cancelled; none before the first ends.
    const std::optional<SeriesResult>& result() const { return result_; }

    // The summary table, in the layout of packetsim-batch --summary-file.
    QString csvText() const;
    // Write the table or the chart; an empty text, or what went wrong.
    QString saveCsv(const QString& path) const;
    QString saveChart(const QString& path) const;
    // «Документ RTF…»: the heading, the report's table and, in the order of
    // Figures(), the chart of each of `figures` as the chart shows it now
    // (means over the points or one point's histogram), captioned. The save
    // raises AppError (nothing is written then).
    TableDocument document(const std::vector<std::size_t>& figures) const;
    void saveDocument(const QString& path, const std::vector<std::size_t>& figures) const;
    // The figures the next document offers checked: those of the last one
    // saved, the chart's figure before any.
    std::vector<std::size_t> documentFigures() const;
    // Every run of the last series in the layout of packetsim-batch --format csv.
    QString runsCsvText() const;
    QString saveRunsCsv(const QString& path) const;
    // With two points: each figure's mean difference, second − first, with the
    // 95 % interval of the run-by-run differences; none otherwise.
    std::vector<FigureSummary> pairedDifferences() const;
    // The chart shows the means over the points (0) or the histogram of the
    // chosen figure over the runs of point `view` − 1.
    void chooseView(int view);
    QChart* chart() const;

    // The table as lines of fixed-width text, as «Добавить в отчёт» appends
    // them; with two points the paired differences' column too.
    QStringList reportLines() const;
    void addToReport();

    // The choices, for the tests and the menu: the parameter by its index in
    // ParameterSpecs() (FailuresParameter for the failures check box).
    void choose(std::size_t parameter, const QString& values);
    void chooseSecond(std::optional<std::size_t> parameter, const QString& values = {});
    void setRunsPerPoint(int runs);
    // «Точность: до ±»: each point runs until the chart's figure's 95 % half-width
    // is at most `percent` % of its mean, the runs per point the least, up to
    // `maxRuns`; none: the runs per point at every point.
    void setPrecision(std::optional<double> percent, int maxRuns = 10000);
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const;
    void chooseFigure(int figure);

  signals:
    // The series has ended, complete or cancelled; result() holds it.
    void finished();

  private:
    // A series as it ran: what the table, chart and files of its result show.
    struct Shown {
        SeriesPlan plan;
        SeriesRuns runs;
        SeriesResult result;
        std::vector<RunResult> runList; // in the series' order
    };

    void finish(const std::shared_ptr<Shown>& series);
    void showProgress(std::uint64_t done, std::uint64_t total);
    void showResult();
    void showDifferences();
    void redrawChart();
    ParameterChartData chartData(std::size_t figure) const;
    QString seriesTitle() const;
    QString documentHeading() const;
    QChart* makeChart() const;
    QChart* makeChart(std::size_t figure) const;
    PointRuns pointRuns(std::size_t point) const;
    SummaryTable table() const;
    void saveWithDialog(const QString& filter, const QString& suffix);
    void saveDocumentWithDialog();
    void updateButtons();
    // Each parameter keeps the values last typed for it, from the
    // assignment's at first; a field whose parameter takes none shows none.
    QString rememberedValues(std::size_t parameter) const;
    void showValuesOf(QLineEdit& field, std::optional<std::size_t>& shown,
                      std::optional<std::size_t> parameter);

    TForm1& form1_;
    QComboBox* parameter_;
    QLineEdit* values_;
    QComboBox* second_;
    QLineEdit* secondValues_;
    QSpinBox* runs_;
    QCheckBox* precision_;
    QDoubleSpinBox* percent_;
    QSpinBox* maxRuns_;
    QLineEdit* seed_;
    QPushButton* start_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QTableWidget* table_;
    QComboBox* figure_;
    QComboBox* view_;
    QChartView* chart_;
    QPushButton* csv_;
    QPushButton* runsCsv_;
    QPushButton* png_;
    QPushButton* svg_;
    QPushButton* document_;
    QPushButton* report_;

    std::map<std::size_t, QString> remembered_;
    std::optional<std::size_t> shownFirst_ = static_cast<std::size_t>(Field::EP);
    std::optional<std::size_t> shownSecond_;
    std::vector<std::size_t> documentFigures_;

    std::atomic<bool> cancelFlag_ = false;
    std::optional<Shown> shown_; // the last series that ended
    std::optional<SeriesResult> result_;
    std::jthread worker_;
};

} // namespace packetsim
