#pragma once
// The window as the batch runner shows it to the model: the parameter fields
// hold the batch's option texts, the timer is a flag the runner polls, the
// report box is a list of lines, and everything that only draws is dropped.

#include "batch/ModelParameters.h"
#include "model/ModelState.h"
#include "model/ModelWindow.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>

namespace packetsim {

class HeadlessWindow final : public ModelWindow {
  public:
    // `state` is the replication's model state: the model-time field answers
    // with its current modelTime. `reportDate` dates every report.
    HeadlessWindow(const ModelParameters& parameters, const ModelState& state, QDateTime reportDate);

    // The tick length the window would hold; any valid interval will do, the
    // runner ticks as fast as it can while the timer is enabled.
    static QString TickLengthText() { return QStringLiteral("0.02"); }

    QString fieldText(Field field) const override;

    void setLinkCaption(Link, const QString&) override {}
    void setLinkDuration(Link, double) override {}
    void setLinkColor(Link, CaptionColor) override {}
    void setBarMaximum(Bar, std::int32_t) override {}
    void setTimerInterval(std::uint32_t) override {}
    void setTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool timerEnabled() const override { return timerEnabled_; }
    void setStopEnabled(bool) override {}
    void post(Notification) override {}
    bool failuresEnabled() const override { return parameters_.failures; }

    void clearReport() override { report_.clear(); }
    void appendReportLine(const QString& line) override { report_.append(line); }
    void formatReportHead(int) override {}

    QDateTime currentDateTime() const override { return reportDate_; }

    const QStringList& reportLines() const { return report_; }
    QStringList takeReportLines() { return std::exchange(report_, {}); }

  private:
    const ModelParameters& parameters_;
    const ModelState& state_;
    QDateTime reportDate_;
    bool timerEnabled_ = false;
    QStringList report_;
};

} // namespace packetsim
