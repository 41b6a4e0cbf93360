#pragma once
// Every transfer attempt of a run and the packets' ways, told from the tick
// events. The model's packets have no identity: the record numbers them by
// arrival (1, 2, ...) and follows them by the queues' first-in-first-out
// order, which is how the stores hand them on. It also keeps the queue
// lengths at every change. Feeding the events of a tick that is already
// recorded does nothing, so ticks made again after going back add nothing;
// a forked history is cut back first.

#include "journal/TickEvents.h"
#include "journal/TickSnapshot.h"

#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace packetsim {

enum class AttemptOutcome : std::uint8_t { UnderWay, Succeeded, Failed };

struct TransferAttempt {
    Link link = Link::AB1;
    std::uint32_t packet = 0; // by arrival, from 1
    std::uint32_t start = 0;  // the tick it started in
    std::uint32_t end = 0;    // the tick its completion test ended it in (while under way: 0)
    double duration = 0;      // as drawn, in model milliseconds
    AttemptOutcome outcome = AttemptOutcome::UnderWay;
    bool reserve = false; // a BC transfer that took the reserve path's duration
};

struct QueueLengths {
    std::uint32_t tick = 0;
    std::uint32_t queueA = 0, queueB1 = 0, queueB2 = 0;
};

struct PacketWay {
    std::uint32_t arrival = 0;
    std::uint32_t delivered = 0;       // 0 until it reaches output C
    std::vector<std::size_t> attempts; // indexes into attempts(), in order
};

class TransferRecord {
  public:
    // A new run from `state`: the record of the last one goes.
    void startRun(const TickSnapshot& state);
    // The events of a tick and the state after it.
    void feed(const TickEvents& events, const TickSnapshot& after);
    // The history forked after `tick`: what came later goes.
    void cutAfter(std::uint32_t tick);

    const std::vector<TransferAttempt>& attempts() const { return attempts_; }
    const std::vector<PacketWay>& packets() const { return packets_; }
    const std::vector<QueueLengths>& queues() const { return queues_; }
    std::uint32_t capacityP() const { return capacityP_; }
    std::uint32_t lastTick() const { return lastTick_; }
    // Grows with every change, for views to know when to redraw.
    std::uint64_t revision() const { return revision_; }

  private:
    void open(Link link, std::uint32_t packet, std::uint32_t tick, double duration, bool reserve);
    void apply(const TickEvent& event);

    std::vector<TransferAttempt> attempts_;
    std::vector<PacketWay> packets_;
    std::vector<QueueLengths> queues_;
    std::array<std::deque<std::uint32_t>, 3> waiting_; // A, B1, B2
    std::array<std::size_t, LinkCount> current_{};     // the link's attempt under way, +1 (0: none)
    // Ticks of the reserve engagements of BC1 and BC2: the link's start in
    // the next tick takes the reserve duration.
    std::array<std::vector<std::uint32_t>, 2> engagements_;
    std::uint32_t capacityP_ = 0;
    std::uint32_t lastTick_ = 0;
    std::uint64_t revision_ = 0;
};

// The attempts as CSV for pandas, R or a spreadsheet: a header, commas, a
// full stop for the decimals, one line per attempt in order of start.
// Columns: link, packet, start_tick, end_tick (empty while under way),
// outcome (success, failure, under_way), reserve (1 or 0), duration_ms
// (17 significant digits: it reads back as the very double).
QString TraceCsv(const TransferRecord& record);

} // namespace packetsim
