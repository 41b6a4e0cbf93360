#include "ui/RunSession.h"

#include "model/Model.h"
#include "model/ModelWindow.h"

namespace packetsim {

// The window as the model sees it during one of the session's calls: every
// call goes on to the real window, and the two that make the run's life (the
// timer switched off in a tick, Stop/Run disabled) are also told to the
// session. So the run's life is learnt from the model's own steps, whatever
// window shows them.
class RunSession::WatchedWindow final : public ModelWindow {
  public:
    WatchedWindow(RunSession& session, ModelWindow& window) : session_(session), window_(window) {}

    QString fieldText(Field field) const override { return window_.fieldText(field); }
    void setLinkCaption(Link link, const QString& text) override { window_.setLinkCaption(link, text); }
    void setLinkDuration(Link link, double duration) override { window_.setLinkDuration(link, duration); }
    void setLinkColor(Link link, CaptionColor color) override { window_.setLinkColor(link, color); }
    void setLinkNumber(Link link, double value) override { window_.setLinkNumber(link, value); }
    void setBarMaximum(Bar bar, std::int32_t maximum) override { window_.setBarMaximum(bar, maximum); }
    void setTimerInterval(std::uint32_t milliseconds) override { window_.setTimerInterval(milliseconds); }
    bool timerEnabled() const override { return window_.timerEnabled(); }
    void post(Notification notification) override { window_.post(notification); }
    bool failuresEnabled() const override { return window_.failuresEnabled(); }
    const LocaleFormats& formats() const override { return window_.formats(); }
    bool showsReport() const override { return window_.showsReport(); }
    void clearReport() override { window_.clearReport(); }
    void appendReportLine(const QString& line) override { window_.appendReportLine(line); }
    void formatReportHead(int length) override { window_.formatReportHead(length); }
    QDateTime currentDateTime() const override { return window_.currentDateTime(); }

    // Only the run's end stops the timer inside a tick, before it releases
    // the duration series.
    void setTimerEnabled(bool enabled) override {
        window_.setTimerEnabled(enabled);
        session_.timerOn_ = enabled;
        if (!enabled && session_.ticking_) {
            emit session_.runEnding();
        }
    }

    // Start enables Stop/Run as its first step, the run's end disables it as
    // its last, with the report in the box.
    void setStopEnabled(bool enabled) override {
        window_.setStopEnabled(enabled);
        session_.underWay_ = enabled;
        if (!enabled) {
            emit session_.runFinished();
        }
    }

  private:
    RunSession& session_;
    ModelWindow& window_;
};

RunSession::RunSession(std::optional<std::uint64_t> seed, QObject* parent) : QObject(parent), seed_(seed) {
    setObjectName(QStringLiteral("RunSession"));
}

RunSession::~RunSession() = default;

void RunSession::seedStream() {
    streams_.seed(seed_);
}

template <class Begin> void RunSession::begin(ModelWindow& window, Begin&& beginStreams) {
    const RunStreams before = streams_;
    WatchedWindow watched(*this, window);
    try {
        StartRun(state_, beginStreams(), watched);
    } catch (...) {
        streams_ = before;
        emit startFailed();
        throw;
    }
    journal_.startRun(state_);
    emit runStarted();
}

void RunSession::start(ModelWindow& window) {
    begin(window, [this]() -> UniformStream& { return streams_.beginRun(); });
}

void RunSession::replay(ModelWindow& window) {
    if (!streams_.lastRun()) {
        return;
    }
    begin(window, [this]() -> UniformStream& { return streams_.beginReplay(); });
}

void RunSession::switchTimer(ModelWindow& window) {
    WatchedWindow watched(*this, window);
    btnStopClick(watched);
    if (timerOn_) {
        emit runResumed();
    } else {
        emit runPaused();
    }
}

// The views hear of every tick, also of one that an error ended part way.
void RunSession::tick(ModelWindow& window) {
    WatchedWindow watched(*this, window);
    ticking_ = true;
    try {
        JournaledTick(journal_, state_, [&] { ModelTick(state_, streams_.current(), watched); });
    } catch (...) {
        ticking_ = false;
        emit ticked();
        throw;
    }
    ticking_ = false;
    emit ticked();
}

void RunSession::noteStepped() {
    emit stepped();
}

} // namespace packetsim
