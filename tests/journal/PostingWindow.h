#pragma once
// A window for whole runs: the fields hold the given texts, the timer is a
// flag, and the notifications posted are kept in order; nothing is drawn.

#include "model/ModelWindow.h"
#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

namespace packetsim::test {

// A decimal comma, as the window's texts expect, while it lives.
class CommaLocale {
  public:
    CommaLocale() {
        LocaleFormats formats = LocaleFormats::Defaults();
        formats.decimalSeparator = u',';
        SetLocaleFormats(formats);
    }
    ~CommaLocale() { SetLocaleFormats(LocaleFormats::Defaults()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
};

class PostingWindow final : public ModelWindow {
  public:
    // The window's initial texts, with a decimal comma, changed by `changes`.
    explicit PostingWindow(const std::map<Field, QString>& changes = {});

    std::vector<Notification> posts;
    bool failures = true;

    QString fieldText(Field field) const override { return fields_.at(field); }
    void setLinkCaption(Link, const QString&) override {}
    void setLinkDuration(Link, double) override {}
    void setLinkColor(Link, CaptionColor) override {}
    void setBarMaximum(Bar, std::int32_t) override {}
    void setTimerInterval(std::uint32_t) override {}
    void setTimerEnabled(bool enabled) override { timer_ = enabled; }
    bool timerEnabled() const override { return timer_; }
    void setStopEnabled(bool) override {}
    void post(Notification notification) override { posts.push_back(notification); }
    bool failuresEnabled() const override { return failures; }
    void clearReport() override {}
    void appendReportLine(const QString&) override {}
    void formatReportHead(int) override {}
    QDateTime currentDateTime() const override { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }

  private:
    std::map<Field, QString> fields_;
    bool timer_ = false;
};

} // namespace packetsim::test
