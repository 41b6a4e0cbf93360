// Whole seeded runs told by the journal: the notifications each tick posted
// follow from its events in the order the journal gives them, the queue
// lengths the events name replay the model's queues, the events add up to the
// run's counters, and the coming events name the next tick that has any.

#include "PostingWindow.h"
#include "journal/ComingEvents.h"
#include "journal/TickJournal.h"
#include "model/Model.h"
#include "text/LocaleFormats.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace packetsim::test {
namespace {

// Indexed by the numeric value of Link, so the order here must follow that enum: AB1, AB2, BC1,
// BC2.
constexpr std::array<Notification, LinkCount> LinkPosts = {
    Notification::UM_LINK_AB1, Notification::UM_LINK_AB2, Notification::UM_LINK_BC1,
    Notification::UM_LINK_BC2};

bool IsAB(Link link) {
    return link == Link::AB1 || link == Link::AB2;
}
Notification LinkPost(Link link) {
    return LinkPosts[static_cast<std::size_t>(link)];
}
// A start takes a packet out of the store in front of the link, so that store is the one posted.
Notification StorePostOnStart(Link link) {
    return IsAB(link) ? Notification::UM_STORE_A : Notification::UM_STORE_B;
}
// A completion changes what lies behind the link: store B for the AB links, the output for the BC
// links.
Notification StorePostOnCompletion(Link link) {
    return IsAB(link) ? Notification::UM_STORE_B : Notification::UM_OUTPUT_C;
}

// The posts a tick makes, as its events and its end state say.
std::vector<Notification> PostsOf(const TickEvents& events, const ModelState& after) {
    std::vector<Notification> posts;
    const TickEvent* event = events.begin();
    // An arrival is the one event whose post comes before UM_TIME, so it is looked for only at the
    // front. An arrival event in a later place would add no post, and the comparison with the
    // window's posts would fail.
    if (event != events.end() && event->kind == TickEventKind::Arrival) {
        posts.push_back(Notification::UM_STORE_A);
        ++event;
    }
    posts.push_back(Notification::UM_TIME);
    for (; event != events.end(); ++event) {
        switch (event->kind) {
        case TickEventKind::TransferStarted:
            posts.insert(posts.end(), {LinkPost(event->link), StorePostOnStart(event->link)});
            break;
        case TickEventKind::TransferFailed:
            // A failure posts what a start posts and then what a completion posts, four in all,
            // although no packet moves on.
            posts.insert(posts.end(), {LinkPost(event->link), StorePostOnStart(event->link),
                                       LinkPost(event->link), StorePostOnCompletion(event->link)});
            break;
        case TickEventKind::TransferDone:
            posts.insert(posts.end(), {LinkPost(event->link), StorePostOnCompletion(event->link)});
            break;
        // ReserveEngaged and RunFinished have no post of their own.
        default:
            break;
        }
    }
    // The reserve check of an idle BC link with a packet waiting posts
    // nothing; otherwise the link posts its notification.
    if (after.busyBC1 || after.queueB1 == 0) {
        posts.push_back(Notification::UM_LINK_BC1);
    }
    if (after.busyBC2 || after.queueB2 == 0) {
        posts.push_back(Notification::UM_LINK_BC2);
    }
    return posts;
}

// The queues as the events name them, step by step.
struct Replay {
    // Starts at zero like a new run and is changed only by events, never copied from the model, so
    // agreement with the state shows that the events alone are enough to rebuild the queues.
    std::uint32_t queueA = 0, queueB1 = 0, queueB2 = 0, delivered = 0;

    // Both functions return references, so that apply can step the counter in place. The BC links
    // have the delivered count as their target.
    std::uint32_t& source(Link link) { return IsAB(link) ? queueA : link == Link::BC1 ? queueB1 : queueB2; }
    std::uint32_t& target(Link link) {
        return link == Link::AB1 ? queueB1 : link == Link::AB2 ? queueB2 : delivered;
    }

    void apply(const TickEvent& event) {
        switch (event.kind) {
        case TickEventKind::Arrival:
            EXPECT_EQ(event.count, ++queueA) << "tick " << event.tick;
            break;
        case TickEventKind::TransferStarted:
            EXPECT_EQ(event.count, --source(event.link)) << "tick " << event.tick;
            break;
        case TickEventKind::TransferDone:
            EXPECT_EQ(event.count, ++target(event.link)) << "tick " << event.tick;
            if (IsAB(event.link)) {
                EXPECT_EQ(event.extra, queueB1 + queueB2) << "tick " << event.tick;
            }
            break;
        case TickEventKind::ReserveEngaged:
            EXPECT_EQ(event.count, queueB1 + queueB2) << "tick " << event.tick;
            break;
        case TickEventKind::TransferFailed:
        case TickEventKind::RunFinished:
            break;
        case TickEventKind::HistoryForked:
            ADD_FAILURE() << "a run ticked only forward forked at tick " << event.tick;
            break;
        }
    }
};

struct RunCase {
    const char* name;
    // Texts that replace the initial ones; a field not named here keeps its initial text.
    std::map<Field, QString> fields;
};

// The rows reach for extremes such as zero intervals and a run without packets. That last one must
// still end with exactly one RunFinished event.
const RunCase RunCases[] = {
    {"InitialFields", {}},
    {"ReserveOften", {{Field::EP, QStringLiteral("2")}}},
    {"ReserveAlways", {{Field::EP, QStringLiteral("0")}, {Field::Paket, QStringLiteral("60")}}},
    {"InstantAB1", {{Field::T2, QStringLiteral("0")}, {Field::Paket, QStringLiteral("80")}}},
    {"ArrivalEveryTick", {{Field::T1, QStringLiteral("0")}, {Field::Paket, QStringLiteral("50")}}},
    {"NoPackets", {{Field::Paket, QStringLiteral("0")}}},
};

class JournalOrderTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(JournalOrderTest, EventsExplainEveryPostAndCounter) {
    // Each row is run with 12 seeds, so the orders of events vary while a failure can be repeated
    // from the seed in its trace.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PostingWindow window(GetParam().fields);
        ModelState state;
        UniformStream stream(seed);
        StartRun(state, stream, window);
        // Must have room for the whole run. Once the ring dropped an event, the indexes taken from
        // size() below would no longer mark off the events of one tick; the check of dropped()
        // after the loop confirms that this did not happen.
        TickJournal journal(1U << 16);
        Replay replay;
        std::array<std::uint32_t, LinkCount> started{}, ended{};
        std::uint32_t arrivals = 0, engagements = 0, finishes = 0;
        // The model ends the run by switching the timer off, which the window passes to its silent
        // window and reads back here.
        while (window.timerEnabled()) {
            // Removes the posts of StartRun and of the tick before, so that only this tick's are
            // compared.
            window.posts.clear();
            // Events from this index on belong to the coming tick.
            const std::size_t kept = journal.size();
            JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
            TickEvents events;
            for (std::size_t k = kept; k < journal.size(); ++k) {
                events.items[events.size++] = journal.at(k);
            }
            // An ASSERT, so that the first tick that differs ends the test instead of every later
            // tick repeating the failure.
            ASSERT_EQ(window.posts, PostsOf(events, state)) << "tick " << state.modelTime;
            for (const TickEvent& event : events) {
                EXPECT_EQ(event.tick, state.modelTime);
                replay.apply(event);
                // Events that are not transfers carry a link too, but the comparisons below add 0
                // for them.
                const auto link = static_cast<std::size_t>(event.link);
                started[link] += event.kind == TickEventKind::TransferStarted;
                // Failed attempts count as ended as well: a packet that fails once and then gets
                // through adds 2 here.
                ended[link] +=
                    event.kind == TickEventKind::TransferDone || event.kind == TickEventKind::TransferFailed;
                arrivals += event.kind == TickEventKind::Arrival;
                engagements += event.kind == TickEventKind::ReserveEngaged;
                finishes += event.kind == TickEventKind::RunFinished;
            }
            // Compared after each tick, which ties a wrong count to the tick where it arose and
            // not to the end of the run.
            ASSERT_EQ(replay.queueA, state.queueA);
            ASSERT_EQ(replay.queueB1, state.queueB1);
            ASSERT_EQ(replay.queueB2, state.queueB2);
            ASSERT_EQ(replay.delivered, state.delivered);
            EXPECT_EQ(journal.lastTickHadEvents(), !events.empty());
        }
        EXPECT_EQ(journal.dropped(), 0U);
        // One journaled tick for each step of the model's clock, whether or not it had events.
        EXPECT_EQ(journal.ticks(), state.modelTime);
        EXPECT_EQ(arrivals, state.seriesT1.count);
        EXPECT_EQ(engagements, state.seriesT6.count);
        EXPECT_EQ(finishes, 1U);
        EXPECT_EQ(journal.at(journal.size() - 1).kind, TickEventKind::RunFinished);
        EXPECT_EQ(started, (std::array{state.transfersAB1, state.transfersAB2, state.transfersBC1,
                                       state.transfersBC2}));
        // The duration series take one entry per attempt, failed or not, which is why they match
        // the ended counts and not the started ones.
        EXPECT_EQ(ended, (std::array{state.seriesT2.count, state.seriesT3.count, state.seriesT4.count,
                                     state.seriesT5.count}));
    }
}

// The panel's next event is the next tick with events, every tick before it
// without: the look-ahead is the model's, and so is the journal's telling.
TEST_P(JournalOrderTest, ComingEventsNameTheNextTickWithEvents) {
    std::uint64_t named = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PostingWindow window(GetParam().fields);
        ModelState state;
        UniformStream stream(seed);
        StartRun(state, stream, window);
        TickJournal journal;
        while (window.timerEnabled()) {
            const std::uint32_t next = ComingEventsOf(state).nextEventTick;
            do {
                JournaledTick(journal, state, [&] { ModelTick(state, stream, window); });
            } while (!journal.lastTickHadEvents() && window.timerEnabled());
            if (next != 0) { // 0: nothing the panel names (before the first tick of a run of no packets)
                ASSERT_EQ(state.modelTime, next);
                ++named;
            }
        }
    }
    if (std::string(GetParam().name) != "NoPackets") {
        EXPECT_GT(named, 0U);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, JournalOrderTest, ::testing::ValuesIn(RunCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test
