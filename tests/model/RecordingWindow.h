#pragma once
// A ModelWindow that records every call in order, as readable lines
// ("post UM_TIME", "caption AB1 СБОЙ", "read T2"), and holds the fields,
// timer, bars and report box the model writes.

#include "model/ModelWindow.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace packetsim::test {

// Regional settings with a decimal comma, as the window's initial texts have.
LocaleFormats CommaFormats();

// The window's initial field texts.
std::map<Field, QString> DefaultFields();

const char* LinkName(Link link);

class RecordingWindow : public ModelWindow {
  public:
    RecordingWindow();

    // Settings the model reads.
    std::map<Field, QString> fields;
    bool failures = true;
    QDateTime now;
    LocaleFormats localeFormats = CommaFormats();
    // False: keep the state but record no call lines (long runs).
    bool recording = true;

    // What the model wrote.
    mutable std::vector<std::string> calls;
    std::array<QString, LinkCount> captions;
    std::array<CaptionColor, LinkCount> colors{};
    std::array<std::int32_t, 3> barMaxima{-1, -1, -1};
    std::uint32_t timerInterval = 999999;
    bool timer = false;
    bool stopEnabled = false;
    std::vector<Notification> posts;
    QStringList report{QStringLiteral("assignment text")};
    std::vector<int> formattedHeads;

    // The calls recorded since the last Take, which clears them.
    std::vector<std::string> take();
    int postCount(Notification notification) const;

    QString fieldText(Field field) const override;
    void setLinkCaption(Link link, const QString& text) override;
    void setLinkDuration(Link link, double duration) override;
    void setLinkColor(Link link, CaptionColor color) override;
    void setBarMaximum(Bar bar, std::int32_t maximum) override;
    void setTimerInterval(std::uint32_t milliseconds) override;
    void setTimerEnabled(bool enabled) override;
    bool timerEnabled() const override { return timer; }
    void setStopEnabled(bool enabled) override;
    void post(Notification notification) override;
    bool failuresEnabled() const override;
    const LocaleFormats& formats() const override { return localeFormats; }
    void clearReport() override;
    void appendReportLine(const QString& line) override;
    void formatReportHead(int length) override;
    QDateTime currentDateTime() const override { return now; }

  private:
    void record(std::string line) const;
};

} // namespace packetsim::test
