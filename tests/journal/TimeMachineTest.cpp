// Going back and jumping in a run must give exactly the past: after any
// sequence of steps back, steps on and jumps, the whole state, the stream,
// the captions the window was given, the journal and the coming events equal
// those of a plain forward run to that tick; ticking on from there posts what
// the forward run posts and ends with its figures. A small keyframe budget
// makes the keyframes thin out in every run. A failures box changed at a past
// tick forks the history: the run goes on as a new one would from there.

#include "journal/TimeMachine.h"

#include "PostingWindow.h"
#include "journal/ComingEvents.h"
#include "model/Model.h"
#include "model/SilentWindow.h"
#include "support/TickParameterSets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace packetsim::test {
namespace {

LocaleFormats CommaFormats() {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u',';
    return formats;
}

// A run as the window program holds it, with or without its time machine.
struct TravelRun {
    // `abandoned`: ticks of a run started before in the same state and
    // given up for this one, so that its series hold the old run's values.
    TravelRun(const std::map<Field, QString>& fields, std::uint64_t seed, bool travels,
              std::uint32_t abandoned = 0, std::size_t journalCapacity = 64)
        : window(fields), stream(seed), journal(journalCapacity), machine(6, 16), travels(travels) {
        WindowTee tee(window, memory);
        if (abandoned > 0) {
            StartRun(state, stream, tee);
            for (std::uint32_t t = 0; t < abandoned; ++t) {
                ModelTick(state, stream, tee);
            }
        }
        StartRun(state, stream, tee);
        journal.startRun(state);
        if (travels) {
            machine.startRun(parts());
        }
    }
    RunParts parts() { return {state, stream, memory, journal}; }
    bool ended() const { return state.delivered >= state.packetTotal && state.seriesT1.length() == 0; }
    // One tick as the timer makes it.
    bool tick() {
        if (ended()) {
            return false;
        }
        if (machine.beforeTick(state, window.failures)) {
            forked = true;
            journal.note({.tick = state.modelTime + 1, .kind = TickEventKind::HistoryForked});
        }
        WindowTee tee(window, memory);
        JournaledTick(journal, state, [&] { ModelTick(state, stream, tee); });
        machine.afterTick(parts());
        return true;
    }
    // As the session asks it: never to the tick the run stands at.
    void travel(std::uint32_t target) {
        if (target != state.modelTime) {
            machine.travel(target, parts(), window, NoObserver());
        }
    }

    PostingWindow window;
    ModelState state;
    UniformStream stream;
    WindowMemory memory;
    // By default a small ring, so that going back must give back the events it let go.
    TickJournal journal;
    TimeMachine machine;
    bool travels;
    bool forked = false;
};

// The events of the model's ticks; the journal's own notes apart.
std::vector<TickEvent> Events(const TickJournal& journal) {
    std::vector<TickEvent> events;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal.at(i).kind != TickEventKind::HistoryForked) {
            events.push_back(journal.at(i));
        }
    }
    return events;
}

std::size_t ForkNotes(const TickJournal& journal) {
    std::size_t notes = 0;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        notes += journal.at(i).kind == TickEventKind::HistoryForked ? 1 : 0;
    }
    return notes;
}

// A plain forward run to the tick, the failures box as `failuresFrom` says
// it read from which tick on.
TravelRun& Forward(TravelRun& forward, std::uint32_t tick,
                   const std::map<std::uint32_t, bool>& failuresFrom = {}) {
    while (forward.state.modelTime < tick) {
        const auto change = failuresFrom.find(forward.state.modelTime + 1);
        if (change != failuresFrom.end()) {
            forward.window.failures = change->second;
        }
        forward.tick();
    }
    return forward;
}

// What a run holds at a tick, to be held against the forward run there.
struct Snapshot {
    explicit Snapshot(const TravelRun& run)
        : state(run.state), stream(run.stream), memory(run.memory), journal(run.journal) {}
    ModelState state;
    UniformStream stream;
    WindowMemory memory;
    TickJournal journal;
};

void ExpectSame(const Snapshot& run, const TravelRun& forward, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(run.state.modelTime, forward.state.modelTime);
    EXPECT_TRUE(run.state == forward.state);
    EXPECT_TRUE(run.stream == forward.stream);
    EXPECT_TRUE(run.memory == forward.memory);
    EXPECT_EQ(run.journal.ticks(), forward.journal.ticks());
    EXPECT_EQ(run.journal.busyTicks(), forward.journal.busyTicks());
    EXPECT_EQ(run.journal.lastTickHadEvents(), forward.journal.lastTickHadEvents());
    EXPECT_EQ(run.journal.dropped(), forward.journal.dropped());
    const auto mine = Events(run.journal);
    const auto theirs = Events(forward.journal);
    ASSERT_EQ(mine.size(), theirs.size());
    for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].tick, theirs[i].tick);
        EXPECT_EQ(mine[i].kind, theirs[i].kind);
        EXPECT_EQ(mine[i].count, theirs[i].count);
        EXPECT_EQ(mine[i].duration, theirs[i].duration);
    }
    const LocaleFormats formats = CommaFormats();
    EXPECT_EQ(
        ComingEventsText(ComingEventsOf(run.state), run.journal.ticks(), run.journal.busyTicks(), formats),
        ComingEventsText(ComingEventsOf(forward.state), forward.journal.ticks(), forward.journal.busyTicks(),
                         formats));
}

// The instrumented build looks for memory faults, not for the one seed in a
// hundred that would part the histories: it takes every SeedShare-th seed.
#ifdef PACKETSIM_TIME_TRAVEL_SEED_SHARE
constexpr std::uint64_t SeedShare = PACKETSIM_TIME_TRAVEL_SEED_SHARE;
#else
constexpr std::uint64_t SeedShare = 1;
#endif

class TimeTravel : public ::testing::TestWithParam<TickParameterSet> {};

// Each state the travels reach is kept and, once the travels are done, held
// against one forward run passing the same ticks in order, so that a seed
// costs a few runs and not one per travel.
TEST_P(TimeTravel, BackForwardAndJumpsGiveExactlyThePast) {
    const std::map<Field, QString>& fields = GetParam().changes;
    for (std::uint64_t seed = 1; seed <= TickSeeds; seed += SeedShare) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Some runs follow one given up in the same state.
        const std::uint32_t abandoned = seed % 8 == 7 ? 300 : 0;
        TravelRun run(fields, seed, true, abandoned);
        // The length of the whole run, for the jumps to aim within it.
        TravelRun whole(fields, seed, false, abandoned);
        while (whole.tick()) {
        }
        const std::uint32_t end = whole.state.modelTime;
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        while (run.state.modelTime < end * 2 / 3) {
            run.tick();
        }
        std::vector<std::pair<Snapshot, int>> reached;
        for (int op = 0; op < 40; ++op) {
            const std::uint32_t now = run.state.modelTime;
            // The session travels only while the run is under way: an
            // ended run would end once more and append its report again.
            const std::uint32_t kind = run.ended() ? 3 : random() % 4;
            if (kind == 0 && now > 0) {
                run.travel(now - 1);
            } else if (kind == 1) {
                std::uint32_t previous = 0;
                for (std::size_t i = run.journal.size(); i-- > 0;) {
                    if (run.journal.at(i).tick < now) {
                        previous = run.journal.at(i).tick;
                        break;
                    }
                }
                run.travel(previous);
            } else if (kind == 2) {
                run.travel(static_cast<std::uint32_t>(random() % std::max<std::uint32_t>(end, 1)));
            } else {
                run.tick();
            }
            reached.emplace_back(Snapshot(run), op);
        }
        std::stable_sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) {
            return a.first.state.modelTime < b.first.state.modelTime;
        });
        // Going on: the same posts and the same report as the forward run.
        const std::uint32_t resumed = run.state.modelTime;
        run.window.posts.clear();
        while (run.tick()) {
        }
        EXPECT_FALSE(run.forked);
        EXPECT_EQ(run.window.report, whole.window.report);
        EXPECT_TRUE(run.state == whole.state);

        // The forward run's posts are taken from the tick the run resumed at.
        TravelRun forward(fields, seed, false, abandoned);
        bool resumedThere = false;
        const auto resume = [&] {
            Forward(forward, resumed);
            forward.window.posts.clear();
            resumedThere = true;
        };
        for (const auto& [snapshot, op] : reached) {
            if (!resumedThere && snapshot.state.modelTime > resumed) {
                resume();
            }
            ExpectSame(snapshot, Forward(forward, snapshot.state.modelTime), "op " + std::to_string(op));
        }
        if (!resumedThere) {
            resume();
        }
        while (forward.tick()) {
        }
        EXPECT_EQ(run.window.posts, forward.window.posts);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TimeTravel, ::testing::ValuesIn(TickParameterSets()),
                         [](const ::testing::TestParamInfo<TickParameterSet>& info) {
                             return std::string(info.param.name);
                         });

// The box changed at a past tick: the later history goes, and the run from
// there on is the run whose box changed at that tick.
TEST(TimeMachineTest, FailuresChangedAtAPastTickForkTheFuture) {
    for (std::uint64_t seed : {3U, 11U}) {
        SCOPED_TRACE(seed);
        const std::map<Field, QString> fields = {{Field::Paket, "200"}};
        TravelRun run(fields, seed, true, 0, 1U << 16);
        for (int i = 0; i < 3000 && run.tick(); ++i) {
        }
        const std::uint32_t horizon = run.machine.horizon();
        run.travel(1200);
        run.window.failures = false;
        run.tick();
        EXPECT_TRUE(run.forked);
        EXPECT_EQ(run.machine.horizon(), 1201U);
        EXPECT_LT(run.machine.horizon(), horizon);
        for (int i = 0; i < 500; ++i) {
            run.tick();
        }
        EXPECT_EQ(ForkNotes(run.journal), 1U);
        run.travel(1500);
        TravelRun forward(fields, seed, false, 0, 1U << 16);
        ExpectSame(Snapshot(run), Forward(forward, 1500, {{1201, false}}), "after the fork");
        // Back before the fork and on past it: the journal still tells it, once.
        run.travel(1100);
        EXPECT_EQ(ForkNotes(run.journal), 0U);
        run.travel(1400);
        EXPECT_EQ(ForkNotes(run.journal), 1U);
        run.travel(1150);
        run.travel(1600);
        EXPECT_EQ(ForkNotes(run.journal), 1U);
        EXPECT_TRUE(run.machine.failuresAt(1100));
        EXPECT_FALSE(run.machine.failuresAt(1300));
    }
}

// The keyframes stay within their budget however long the run, and the
// spacing grows only as much as the budget asks.
TEST(TimeMachineTest, KeyframesStayWithinTheirBound) {
    const std::map<Field, QString> fields = {{Field::Paket, "3000"}};
    TravelRun run(fields, 5, true);
    while (run.tick()) {
        ASSERT_LE(run.machine.keyframeCount(), 7U);
        ASSERT_LE(run.machine.spacing(), std::max<std::uint32_t>(16, 2 * run.state.modelTime / 6));
    }
    EXPECT_GT(run.machine.spacing(), 16U);
}

} // namespace
} // namespace packetsim::test
