#pragma once
// «Серия прогонов»: the fields of the main window with one or two of them
// varied, some runs per point on worker threads, and per point each figure's
// mean with its 95 % interval, as a table and as a chart. Not modal; the main
// window's own run, its model state and its stream are never touched. What
// the table, chart and files show comes from experiments/SeriesView: the
// window holds the widgets.

#include "experiments/PairedDifference.h"
#include "experiments/RunStore.h"
#include "experiments/Series.h"
#include "experiments/SeriesReport.h"
#include "experiments/SeriesView.h"
#include "richtext/TableDocument.h"
#include "ui/SeriesTasks.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <thread>

class QChart;
class QLineEdit;

namespace Ui {
class SeriesWindow;
}

namespace packetsim {

class ReportProvenance;
class SeriesHost;
struct Variant;

class SeriesWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SeriesWindow(SeriesHost& host, QWidget* parent = nullptr);
    ~SeriesWindow() override;

    // A student's variant: «Задание» offers its tasks and takes the first;
    // a parameter a task varies starts from the task's values, and the seed
    // is the variant's, so that a table can be run again from its seed alone.
    // The student may change any of it. Without a variant the box is hidden.
    void followVariant(const Variant& variant);
    // The task whose series the fields hold, as «Задание» names it after
    // every change of the fields (one «свои значения» chosen over a task's
    // fields leaves them the task's); none without a variant or for the
    // student's own values. While the shown series is not stale(), the task
    // it was run as.
    std::optional<int> currentTask() const;

    // The plan from the main window's fields and this window's choices.
    // Throws AppError, the window's error for a text it cannot read.
    SeriesPlan plan() const;

    // «Пуск»: reads the plan and its size (showing their error as the window
    // shows errors) and starts the series on a worker thread, which checks
    // every point first and sends back the error of one it refuses. Returns
    // whether it started.
    bool start();
    // «Отмена»: no further run starts; the runs in progress finish and count.
    void cancel();
    bool running() const { return worker_.joinable(); }

    // The last series, complete or cancelled; none before the first ends.
    const std::optional<SeriesResult>& result() const { return result_; }
    // Whether a field the shown series was run with has changed since.
    bool stale() const;

    // The summary table, in the layout of packetsim-batch --summary-file.
    QString csvText() const;
    // Every run of the last series in the layout of packetsim-batch --format csv.
    QString runsCsvText() const;
    // The saves write the whole file or nothing, and raise AppError.
    void saveCsv(const QString& path) const;
    void saveRunsCsv(const QString& path) const;
    void saveChart(const QString& path) const; // .png or .svg, the chart as shown
    // «Документ RTF…»: the heading, the report's table and, in the order of
    // Figures(), the chart of each of `figures` as the chart shows it now
    // (means over the points or one point's histogram), captioned.
    TableDocument document(const std::vector<std::size_t>& figures) const;
    void saveDocument(const QString& path, const std::vector<std::size_t>& figures) const;
    // The figures the next document offers checked: those of the last one
    // saved, the chart's figure before any.
    std::vector<std::size_t> documentFigures() const;
    // With two points: each figure's mean difference, second − first, with the
    // 95 % interval of the run-by-run differences; none otherwise.
    std::vector<FigureSummary> pairedDifferences() const;
    QChart* chart() const;

    // The table as lines of fixed-width text, as the RTF document sets it;
    // with two points the paired differences' column too.
    QStringList reportLines() const;
    // The table «Добавить в отчёт» appends, with the same columns.
    SeriesReportTable reportTable() const;
    // Appends the table to the report box, with its provenance line below
    // it while `provenance` (setReportProvenance) writes lines.
    void addToReport();
    // Whose lines the tables get: the main window's; none, no lines.
    void setReportProvenance(const ReportProvenance* provenance) { provenance_ = provenance; }

  signals:
    // The series has ended, complete, cancelled or refused by its checks;
    // result() holds the last one that ran.
    void finished();

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // A series as it ran: what the table, chart and files of its result show.
    struct Shown {
        SeriesPlan plan;
        SeriesView view;
        // Its runs in its order, as the histograms, the paired differences and
        // the runs table read them: bounded in memory however many.
        RunStore runs;
        QStringList inputs; // the fields it was run with, to tell when they change
        // Why the store stopped taking runs (its file could not be written):
        // the series was cancelled there, its table stands.
        std::optional<AppError> failure;
    };

    void connectWidgets();
    void finish(const std::shared_ptr<Shown>& series);
    void refuse(const AppError& error);
    void showProgress(std::uint64_t done, std::uint64_t total);
    void showResult();
    void showStale();
    void redrawChart();
    QChart* makeChart(std::size_t figure) const;
    QStringList inputs() const;
    QString proposedName(const QString& what, const QString& suffix) const;
    void saveWithDialog(const QString& filter, const QString& suffix);
    void saveDocumentWithDialog();
    void updateButtons();
    // «Задание»: a choice puts its task into the fields; a change of the
    // fields shows the task they hold, or «свои значения».
    void chooseTask(int index);
    void showHeldTask();
    // The index in «Задание» of the choice the fields hold; past the tasks for none.
    int heldChoice() const;
    // Each parameter keeps the values last typed for it, from the
    // assignment's at first; a field whose parameter takes none shows none.
    QString rememberedValues(std::size_t parameter) const;
    void showValuesOf(QLineEdit& field, std::optional<std::size_t>& shown,
                      std::optional<std::size_t> parameter);

    SeriesHost& host_;
    const ReportProvenance* provenance_ = nullptr;
    std::unique_ptr<Ui::SeriesWindow> ui_;

    std::map<std::size_t, QString> remembered_;
    std::optional<std::size_t> shownFirst_ = static_cast<std::size_t>(Field::EP);
    std::optional<std::size_t> shownSecond_;
    std::vector<std::size_t> documentFigures_;
    std::vector<SeriesTaskChoice> taskChoices_; // the variant's; none without one
    bool choosingTask_ = false;

    std::atomic<bool> cancelFlag_ = false;
    std::optional<Shown> shown_; // the last series that ended
    std::optional<SeriesResult> result_;
    std::jthread worker_;
};

} // namespace packetsim
