#pragma once
// A window that shows nothing: it holds the field texts, the timer's and the
// check box's state and a clock, and drops every call that only draws. Tests
// and benchmarks run the model through it; the batch runner's window builds
// on it. The calls the tick makes are final, so that the tick compiled for
// this window (ModelTick's SilentWindow overload) drops them at compile time.

#include "model/ModelWindow.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>

namespace packetsim {

class SilentWindow : public ModelWindow {
  public:
    // The fields hold their initial texts with the formats' decimal separator.
    explicit SilentWindow(const LocaleFormats& formats = LocaleFormats::defaults());

    std::array<QString, FieldCount> fields;
    LocaleFormats localeFormats;
    bool failures = true;
    bool timer = false;
    QDateTime now;

    QString& field(Field f) { return fields[static_cast<std::size_t>(f)]; }

    QString fieldText(Field f) const override { return fields[static_cast<std::size_t>(f)]; }
    void setLinkCaption(Link, const QString&) final {}
    void setLinkDuration(Link, double) final {}
    void setLinkNumber(Link, double) final {}
    void setLinkColor(Link, CaptionColor) final {}
    void setBarMaximum(Bar, std::int32_t) override {}
    void setTimerInterval(std::uint32_t) override {}
    void setTimerEnabled(bool enabled) override { timer = enabled; }
    bool timerEnabled() const override { return timer; }
    void setStopEnabled(bool) override {}
    void post(Notification) final {}
    bool failuresEnabled() const final { return failures; }
    const LocaleFormats& formats() const override { return localeFormats; }
    bool showsReport() const override { return false; }
    void clearReport() override {}
    void appendReportLine(const QString&) override {}
    void formatReportHead(int) override {}
    QDateTime currentDateTime() const override { return now; }
};

} // namespace packetsim
