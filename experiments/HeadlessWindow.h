#pragma once
// The window as the batch runner shows it to the model: the parameter fields
// hold the batch's option texts, the timer is a flag the runner polls, the
// report box is a list of lines, and everything that only draws is dropped.

#include "experiments/ModelParameters.h"
#include "model/ModelState.h"
#include "model/SilentWindow.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>

namespace packetsim {

class HeadlessWindow final : public SilentWindow {
  public:
    // `state` is the replication's model state: the model-time field answers
    // with its current modelTime. `reportDate` dates every report; `formats`
    // are the batch's, whose decimal separator the option texts use. The
    // tick-length field keeps its initial text: any valid interval will do,
    // the runner ticks as fast as it can while the timer is enabled.
    // With `keepReport` false the report is not written at all (the
    // outputs that show figures only).
    HeadlessWindow(const ModelParameters& parameters, const ModelState& state, QDateTime reportDate,
                   const LocaleFormats& formats, bool keepReport = true);

    QString fieldText(Field field) const override;

    bool showsReport() const override { return keepReport_; }
    void clearReport() override { report_.clear(); }
    void appendReportLine(const QString& line) override { report_.append(line); }

    const QStringList& reportLines() const { return report_; }
    QStringList takeReportLines() { return std::exchange(report_, {}); }

  private:
    const ModelParameters& parameters_;
    const ModelState& state_;
    QStringList report_;
    bool keepReport_;
};

} // namespace packetsim
