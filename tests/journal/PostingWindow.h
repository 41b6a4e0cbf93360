#pragma once
// A window for whole runs that keeps the notifications posted, in order;
// nothing is drawn. The fields hold their initial texts with a decimal comma,
// as the window's do, changed where a case asks. It holds a silent window
// rather than being one: the model compiles a silent window's posts away.

#include "model/SilentWindow.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace packetsim::test {

class PostingWindow final : public ModelWindow {
  public:
    explicit PostingWindow(const std::map<Field, QString>& changes = {});

    std::vector<Notification> posts;
    QStringList report; // the report's lines, as appended
    bool failures = true;

    void post(Notification notification) override { posts.push_back(notification); }

    QString fieldText(Field f) const override { return silent_.fieldText(f); }
    void setLinkCaption(Link, const QString&) override {}
    void setLinkDuration(Link, double) override {}
    void setLinkColor(Link, CaptionColor) override {}
    void setBarMaximum(Bar, std::int32_t) override {}
    void setTimerInterval(std::uint32_t) override {}
    void setTimerEnabled(bool enabled) override { silent_.setTimerEnabled(enabled); }
    bool timerEnabled() const override { return silent_.timerEnabled(); }
    void setStopEnabled(bool) override {}
    bool failuresEnabled() const override { return failures; }
    const LocaleFormats& formats() const override { return silent_.formats(); }
    void clearReport() override { report.clear(); }
    void appendReportLine(const QString& line) override { report.push_back(line); }
    void formatReportHead(int) override {}
    QDateTime currentDateTime() const override { return silent_.currentDateTime(); }

  private:
    SilentWindow silent_;
};

} // namespace packetsim::test
