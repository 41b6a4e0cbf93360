// «Документ RTF…»: the series window's table and the charts of the figures
// the student checks, as one document.

#include "charts/ChartFile.h"
#include "experiments/Figures.h"
#include "ui/FigureChoiceDialog.h"
#include "ui/HandlerGuard.h"
#include "ui/SavePath.h"
#include "ui/SeriesWindow.h"
#include "ui_SeriesWindow.h"

#include <QChart>
#include <QComboBox>
#include <QGuiApplication>

#include <algorithm>

namespace packetsim {

namespace {

// As the chart is titled, without what its whiskers mean, and with the parameters varied.
QString DocumentHeading(const SeriesView& view, const SeriesPlan& plan) {
    QStringList varied;
    for (const SeriesAxis& axis : plan.axes) {
        varied.append(ParameterCaption(axis.parameter));
    }
    return view.title() +
           QStringLiteral("; варьируется: %1; seed %2").arg(varied.join(QStringLiteral(", "))).arg(plan.seed);
}

} // namespace

TableDocument SeriesWindow::document(const std::vector<std::size_t>& figures) const {
    if (!result_) {
        return {};
    }
    TableDocument document{DocumentHeading(shown_->view, shown_->plan), reportLines(), {}};
    std::vector<std::size_t> sorted = figures;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const std::size_t figure : sorted) {
        QByteArray png = ChartPng(std::unique_ptr<QChart>(makeChart(figure)));
        if (png.isEmpty()) {
            Raise(ErrorKind::BitmapRejected);
        }
        const QString caption =
            QStringLiteral("Рисунок %1. %2 — %3")
                .arg(document.pictures.size() + 1)
                .arg(FigureLabel(Figures().at(figure).name), ui_->SeriesView->currentText());
        document.pictures.push_back({std::move(png), caption});
    }
    return document;
}

void SeriesWindow::saveDocument(const QString& path, const std::vector<std::size_t>& figures) const {
    SaveTableDocument(document(figures), path);
}

std::vector<std::size_t> SeriesWindow::documentFigures() const {
    if (!documentFigures_.empty()) {
        return documentFigures_;
    }
    return {static_cast<std::size_t>(ui_->SeriesFigure->currentIndex())};
}

void SeriesWindow::saveDocumentWithDialog() {
    FigureChoiceDialog choice(documentFigures(), this);
    if (choice.exec() != QDialog::Accepted) {
        return;
    }
    const std::vector<std::size_t> figures = choice.chosen();
    const QString path = SavePath(this, QStringLiteral("Документ RTF (*.rtf)"), QStringLiteral(".rtf"),
                                  proposedName(QStringLiteral("Серия"), QStringLiteral(".rtf")));
    if (path.isEmpty()) {
        return;
    }
    Guarded([&] {
        // Every chart is drawn anew, a few seconds for all of them.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        saveDocument(path, figures);
        documentFigures_ = figures;
    });
}

} // namespace packetsim
