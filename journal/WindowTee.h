#pragma once
// What the window shows that the model state does not hold: the last caption
// and colour the model gave each link's duration text, and how many times it
// posted UM_STORE_A (each delivery moves the packet picture one place on).
// The tee passes every call of the model on to the window and remembers
// these as they go by; replaying past ticks, it keeps the window silent
// instead, so that the window can be shown the outcome at once.

#include "model/ModelWindow.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace packetsim {

struct LinkCaption {
    enum class Kind : std::uint8_t { Unset, Text, Duration, Number };
    Kind kind = Kind::Unset;
    QString text;     // Text
    double value = 0; // Duration, Number
    std::optional<CaptionColor> color;

    bool operator==(const LinkCaption&) const = default;
};

struct WindowMemory {
    std::array<LinkCaption, LinkCount> captions{};
    std::uint64_t storeAPosts = 0;

    LinkCaption& caption(Link link) { return captions[static_cast<std::size_t>(link)]; }
    // Gives the window every caption and colour remembered, as the model's
    // own calls gave them.
    void applyTo(ModelWindow& window) const;

    bool operator==(const WindowMemory&) const = default;
};

class WindowTee final : public ModelWindow {
  public:
    // `failures`, when given, stands for the check box: a replayed tick reads
    // the box as it stood when the tick was first made.
    WindowTee(ModelWindow& window, WindowMemory& memory, bool silent = false,
              std::optional<bool> failures = std::nullopt)
        : window_(window), memory_(memory), silent_(silent), failures_(failures) {}

    void setFailures(std::optional<bool> failures) { failures_ = failures; }

    QString fieldText(Field field) const override { return window_.fieldText(field); }
    void setLinkCaption(Link link, const QString& text) override;
    void setLinkDuration(Link link, double duration) override;
    void setLinkNumber(Link link, double value) override;
    void setLinkColor(Link link, CaptionColor color) override;
    void setBarMaximum(Bar bar, std::int32_t maximum) override { window_.setBarMaximum(bar, maximum); }
    void setTimerInterval(std::uint32_t milliseconds) override { window_.setTimerInterval(milliseconds); }
    void setTimerEnabled(bool enabled) override { window_.setTimerEnabled(enabled); }
    bool timerEnabled() const override { return window_.timerEnabled(); }
    void setStopEnabled(bool enabled) override { window_.setStopEnabled(enabled); }
    void post(Notification notification) override;
    bool failuresEnabled() const override { return failures_ ? *failures_ : window_.failuresEnabled(); }
    const LocaleFormats& formats() const override { return window_.formats(); }
    bool showsReport() const override { return window_.showsReport(); }
    void clearReport() override { window_.clearReport(); }
    void appendReportLine(const QString& line) override { window_.appendReportLine(line); }
    void formatReportHead(int length) override { window_.formatReportHead(length); }
    QDateTime currentDateTime() const override { return window_.currentDateTime(); }

  private:
    ModelWindow& window_;
    WindowMemory& memory_;
    bool silent_;
    std::optional<bool> failures_;
};

} // namespace packetsim
