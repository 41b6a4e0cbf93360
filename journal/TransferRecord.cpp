#include "journal/TransferRecord.h"

#include "model/Links.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace packetsim {

namespace {

std::size_t QueueOf(Place place) {
    return place == Place::QueueA ? 0 : place == Place::QueueB1 ? 1 : 2;
}

} // namespace

void TransferRecord::startRun(const TickSnapshot& state) {
    attempts_.clear();
    packets_.clear();
    queues_.clear();
    for (auto& queue : waiting_) {
        queue.clear();
    }
    current_.fill(0);
    for (auto& ticks : engagements_) {
        ticks.clear();
    }
    capacityP_ = state.capacityP;
    lastTick_ = state.modelTime;
    queues_.push_back({state.modelTime, state.count(Place::QueueA), state.count(Place::QueueB1),
                       state.count(Place::QueueB2)});
    ++revision_;
}

void TransferRecord::open(Link link, std::uint32_t packet, std::uint32_t tick, double duration,
                          bool reserve) {
    attempts_.push_back({link, packet, tick, 0, duration, AttemptOutcome::UnderWay, reserve});
    current_[static_cast<std::size_t>(link)] = attempts_.size();
    if (packet >= 1 && packet <= packets_.size()) {
        packets_[packet - 1].attempts.push_back(attempts_.size() - 1);
    }
}

void TransferRecord::apply(const TickEvent& event) {
    const auto l = static_cast<std::size_t>(event.link);
    switch (event.kind) {
    case TickEventKind::Arrival:
        packets_.push_back({event.tick, 0, {}});
        waiting_[0].push_back(static_cast<std::uint32_t>(packets_.size()));
        break;
    case TickEventKind::TransferStarted: {
        auto& queue = waiting_[QueueOf(BindingOf(event.link).from)];
        std::uint32_t packet = 0;
        if (!queue.empty()) {
            packet = queue.front();
            queue.pop_front();
        }
        const bool reserve =
            l >= 2 && !engagements_[l - 2].empty() && engagements_[l - 2].back() + 1 == event.tick;
        open(event.link, packet, event.tick, event.duration, reserve);
        break;
    }
    case TickEventKind::TransferDone:
    case TickEventKind::TransferFailed: {
        if (current_[l] == 0) {
            break;
        }
        TransferAttempt& attempt = attempts_[current_[l] - 1];
        attempt.end = event.tick;
        current_[l] = 0;
        if (event.kind == TickEventKind::TransferFailed) {
            attempt.outcome = AttemptOutcome::Failed;
            open(event.link, attempt.packet, event.tick, event.nextDuration, false);
            break;
        }
        attempt.outcome = AttemptOutcome::Succeeded;
        const Place to = BindingOf(event.link).to;
        if (to == Place::OutputC) {
            if (attempt.packet >= 1 && attempt.packet <= packets_.size()) {
                packets_[attempt.packet - 1].delivered = event.tick;
            }
        } else {
            waiting_[QueueOf(to)].push_back(attempt.packet);
        }
        break;
    }
    case TickEventKind::ReserveEngaged:
        if (l >= 2) {
            engagements_[l - 2].push_back(event.tick);
        }
        break;
    case TickEventKind::RunFinished:
    case TickEventKind::HistoryForked:
        break;
    }
}

void TransferRecord::feed(const TickEvents& events, const TickSnapshot& after) {
    if (after.modelTime <= lastTick_) {
        return;
    }
    for (const TickEvent& event : events) {
        apply(event);
    }
    lastTick_ = after.modelTime;
    const QueueLengths now{after.modelTime, after.count(Place::QueueA), after.count(Place::QueueB1),
                           after.count(Place::QueueB2)};
    const QueueLengths& last = queues_.back();
    if (now.queueA != last.queueA || now.queueB1 != last.queueB1 || now.queueB2 != last.queueB2) {
        queues_.push_back(now);
    }
    ++revision_;
}

// The record is rebuilt from what stays, which gives back the queues'
// contents and the attempts under way as they were at the tick.
void TransferRecord::cutAfter(std::uint32_t tick) {
    if (tick >= lastTick_) {
        return;
    }
    std::vector<TransferAttempt> attempts;
    for (const TransferAttempt& attempt : attempts_) {
        if (attempt.start > tick) {
            continue;
        }
        TransferAttempt kept = attempt;
        if (kept.end > tick) {
            kept.end = 0;
            kept.outcome = AttemptOutcome::UnderWay;
        }
        attempts.push_back(kept);
    }
    std::erase_if(packets_, [tick](const PacketWay& way) { return way.arrival > tick; });
    std::erase_if(queues_, [tick](const QueueLengths& q) { return q.tick > tick; });
    for (PacketWay& way : packets_) {
        if (way.delivered > tick) {
            way.delivered = 0;
        }
        way.attempts.clear();
    }
    // Who waits where at the tick: arrived and not yet taken, in order.
    for (auto& queue : waiting_) {
        queue.clear();
    }
    current_.fill(0);
    std::vector<int> at(packets_.size() + 1, -1); // the queue a packet waits in after its last success
    for (std::uint32_t p = 1; p <= packets_.size(); ++p) {
        at[p] = 0;
    }
    attempts_.clear();
    for (const TransferAttempt& attempt : attempts) {
        attempts_.push_back(attempt);
        if (attempt.packet >= 1 && attempt.packet <= packets_.size()) {
            packets_[attempt.packet - 1].attempts.push_back(attempts_.size() - 1);
            if (attempt.outcome == AttemptOutcome::UnderWay) {
                current_[static_cast<std::size_t>(attempt.link)] = attempts_.size();
                at[attempt.packet] = -1;
            } else if (attempt.outcome == AttemptOutcome::Succeeded) {
                const Place to = BindingOf(attempt.link).to;
                at[attempt.packet] = to == Place::OutputC ? -1 : static_cast<int>(QueueOf(to));
            } else {
                at[attempt.packet] = -1; // a repeat follows
            }
        }
    }
    // Each queue in the order its packets entered it: A by arrival, B by
    // the end of the AB transfer that brought them.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries[3];
    for (std::uint32_t p = 1; p <= packets_.size(); ++p) {
        if (at[p] == 0) {
            entries[0].emplace_back(packets_[p - 1].arrival, p);
        } else if (at[p] > 0) {
            const auto& list = packets_[p - 1].attempts;
            entries[at[p]].emplace_back(attempts_[list.back()].end, p);
        }
    }
    for (std::size_t q = 0; q < 3; ++q) {
        std::stable_sort(entries[q].begin(), entries[q].end());
        for (const auto& entry : entries[q]) {
            waiting_[q].push_back(entry.second);
        }
    }
    for (auto& ticks : engagements_) {
        std::erase_if(ticks, [tick](std::uint32_t t) { return t > tick; });
    }
    lastTick_ = tick;
    ++revision_;
}

QString TraceCsv(const TransferRecord& record) {
    QString text = QStringLiteral("link,packet,start_tick,end_tick,outcome,reserve,duration_ms\n");
    const char* const names[] = {"AB1", "AB2", "BC1", "BC2"};
    for (const TransferAttempt& attempt : record.attempts()) {
        const char* outcome = attempt.outcome == AttemptOutcome::Succeeded ? "success"
                              : attempt.outcome == AttemptOutcome::Failed  ? "failure"
                                                                           : "under_way";
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.17g", attempt.duration);
        text +=
            QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                .arg(QLatin1String(names[static_cast<int>(attempt.link)]))
                .arg(attempt.packet)
                .arg(attempt.start)
                .arg(attempt.outcome == AttemptOutcome::UnderWay ? QString() : QString::number(attempt.end))
                .arg(QLatin1String(outcome))
                .arg(attempt.reserve ? 1 : 0)
                .arg(QLatin1String(duration));
    }
    return text;
}

} // namespace packetsim
