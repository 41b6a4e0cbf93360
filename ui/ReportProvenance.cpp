#include "ui/ReportProvenance.h"

#include "course/VariantMatch.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"

namespace packetsim {

ReportProvenance::ReportProvenance(RunSession& session, TForm1& form1, QString version, QObject* parent)
    : QObject(parent), session_(session), form1_(form1), version_(std::move(version)) {
    setObjectName(QStringLiteral("ReportProvenance"));
    connect(&session_, &RunSession::runStarted, this, &ReportProvenance::runStarted);
    connect(&session_, &RunSession::runFinished, this, &ReportProvenance::runFinished);
    connect(&form1_, &TForm1::failuresSwitched, this, &ReportProvenance::failuresSwitched);
}

void ReportProvenance::setVariant(const Variant& variant) {
    variant_ = variant;
}

// The fields as this Start read them: the run reads none of them again.
void ReportProvenance::runStarted() {
    Provenance provenance;
    const QChar separator = form1_.formats().decimalSeparator;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        QString text = form1_.fieldText(ParameterSpecs()[i].field);
        provenance.parameters.texts[i] = separator == u'.' ? text : text.replace(separator, u'.');
    }
    provenance.parameters.failures = form1_.failuresEnabled();
    const RunStreams& streams = session_.streams();
    provenance.seed = streams.seed();
    if (const auto& run = streams.lastRun()) {
        provenance.run = run->number;
        provenance.drawnBefore = run->drawnBefore;
    }
    if (variant_) {
        provenance.variant = MarkOf(*variant_);
    }
    provenance.version = version_;
    lastRun_ = provenance;
}

// The model asks the check box at every completion, so a switch while the
// run goes on changes the run from there on.
void ReportProvenance::failuresSwitched() {
    if (lastRun_ && session_.underWay()) {
        lastRun_->failuresSwitched = true;
    }
}

std::optional<QString> ReportProvenance::seriesLine(SeriesProvenance series) const {
    if (!recording()) {
        return std::nullopt;
    }
    if (variant_) {
        series.variant = MarkOf(*variant_);
    }
    series.version = version_;
    return SeriesProvenanceLine(series);
}

void ReportProvenance::runFinished() {
    if (lastRun_ && recording()) {
        form1_.appendReportNote(ProvenanceLine(*lastRun_));
    }
}

} // namespace packetsim
