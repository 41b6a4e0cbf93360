#pragma once
// Stepping a paused run (Стоп/Пуск): each step is one call of the timer's
// handler followed by the delivery of what it posted, exactly as the event
// loop handles a tick of Timer1, so a stepped run draws the same numbers,
// shows the same animation and ends with the same report as one left to the
// timer. The run stays paused afterwards.

#include <cstdint>
#include <functional>

namespace packetsim {

class RunSession;

class TickStepper {
  public:
    // `timerTick` is the timer's handler, which ticks the session's run.
    TickStepper(RunSession& session, std::function<void()> timerTick);

    // A run is under way and paused, and no stepping is going on.
    bool canStep() const;

    // «Шаг»: one tick.
    void stepTick();
    // «До события»: ticks until one does something (at most `limit` ticks).
    void stepToEvent(std::uint32_t limit = 10000000);
    // «До такта…»: ticks until the model time reaches `time`.
    void stepToTime(std::uint32_t time);

  private:
    // One tick; whether the run is still paused after it.
    bool tick();
    template <typename Until> void stepWhile(Until until);

    RunSession& session_;
    std::function<void()> timerTick_;
    bool stepping_ = false;
};

} // namespace packetsim
