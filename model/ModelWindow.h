#pragma once
// The model's only view of the main window. The window program implements it
// with its controls, the batch runner with a headless stand-in, the tests with
// a recorder. Every call is cheap and never re-enters the model.

#include "model/Notifications.h"
#include "text/LocaleFormats.h"
#include "text/NumberText.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace packetsim {

// The parameter fields and the model-time field, named after their controls.
enum class Field { T1, T2, T3, T4, T5, T6, EA, EB, EP, Paket, Temp, TTT };
inline constexpr int FieldCount = 12;

// The four links in the model's fixed order of handling.
enum class Link : std::uint8_t { AB1, AB2, BC1, BC2 };
inline constexpr int LinkCount = 4;

// The three progress bars: store A, store B, output C.
enum class Bar { EA, EB, C };

// Font colour of a link's duration text.
enum class CaptionColor { WindowText, Red };

class ModelWindow {
  public:
    virtual ~ModelWindow() = default;

    // The current text of a field, exactly as typed.
    virtual QString fieldText(Field field) const = 0;

    // Caption of the link's duration text (stAB1 .. stBC2) set to a text.
    virtual void setLinkCaption(Link link, const QString& text) = 0;
    // Caption of the link's duration text set to a duration, shown as fixed
    // two-decimal text of width 6. Kept apart from setLinkCaption so the tick
    // formats nothing when no one looks (the batch runner).
    virtual void setLinkDuration(Link link, double duration) = 0;
    virtual void setLinkColor(Link link, CaptionColor color) = 0;
    // Caption of the link's duration text set to a number in general format
    // with the window's decimal separator (the first durations at Start);
    // apart from setLinkCaption for the same reason.
    virtual void setLinkNumber(Link link, double value) {
        setLinkCaption(link, GeneralFloatText(value, formats().decimalSeparator));
    }

    // Maximum of a progress bar; the caller has checked it fits a signed 32-bit value.
    virtual void setBarMaximum(Bar bar, std::int32_t maximum) = 0;

    // Timer1: interval in milliseconds, enabled state.
    virtual void setTimerInterval(std::uint32_t milliseconds) = 0;
    virtual void setTimerEnabled(bool enabled) = 0;
    virtual bool timerEnabled() const = 0;

    virtual void setStopEnabled(bool enabled) = 0;

    // Posts a display notification; never waits for it.
    virtual void post(Notification notification) = 0;

    // The state of the check box cbSboi, read at every failure draw.
    virtual bool failuresEnabled() const = 0;

    // The regional settings the fields are read and the texts written with.
    virtual const LocaleFormats& formats() const = 0;

    // The report box reZadanie.
    // Whether anyone reads it: a window that drops the report's lines says
    // no, and FinishRun then formats none (they cannot fail; the figures they
    // show are in the state all the same).
    virtual bool showsReport() const { return true; }
    virtual void clearReport() = 0;
    virtual void appendReportLine(const QString& line) = 0;
    // Sets the character attributes of the box's first `length` characters:
    // navy (0, 0, 128), "Courier New", 11 points.
    virtual void formatReportHead(int length) = 0;

    // The local date and time that dates the report (the clock; tests fix it).
    virtual QDateTime currentDateTime() const = 0;
};

} // namespace packetsim
