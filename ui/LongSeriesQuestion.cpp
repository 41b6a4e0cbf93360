#include "ui/LongSeriesQuestion.h"

#include "experiments/SeriesEstimate.h"
#include "text/AppError.h"

#include <QMessageBox>
#include <QPushButton>

namespace packetsim {

bool ConfirmLongSeries(QWidget& parent, const SeriesPlan& plan, unsigned jobs) {
    const std::uint64_t planned = PlannedRuns(plan);
    double secondsPerRun = 0;
    try {
        secondsPerRun = CalibrateSecondsPerRun(plan.runs(), jobs, planned);
    } catch (const AppError&) {
        // A point the model refuses: the series' own checks name its field.
        return true;
    }
    SeriesEstimate estimate = EstimateSeries(planned, secondsPerRun);
    estimate.freeBytes = SpillFolderFreeBytes();
    if (!estimate.needsConfirmation()) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Серия прогонов"),
                    ConfirmationQuestion(estimate, plan.formats), QMessageBox::NoButton, &parent);
    box.setObjectName(QStringLiteral("LongSeriesQuestion"));
    // Buttons of our own: Qt's standard ones would speak English where its
    // translations are missing.
    QPushButton* go = box.addButton(QStringLiteral("&Начать"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("&Отмена"), QMessageBox::RejectRole);
    // A stray Enter does not start hours of runs.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == go;
}

} // namespace packetsim
