// The tick's forms side by side. ModelTick, one tick at a time, is the tick
// as the flow chart draws it and as the window program runs it. The batch
// runner's form does each quiet stretch in one step before the tick that
// acts. Over many seeds and parameter sets, the whole state must be equal
// after every step, and so must the posts to the window, the skipped ticks
// counting with the posts of a quiet tick. The tick compiled for a
// SilentWindow, whose drawing calls and posts compile to nothing, runs beside
// them too and must leave the same state, and so must the stride, the skip
// and the tick compiled as one.
// The look-ahead must be exact: the tick it names acts, and no tick before it.

#include "model/testing/TickForms.h"

#include "ModelFixture.h"
#include "model/SilentWindow.h"
#include "support/TickParameterSets.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace packetsim::test {
namespace {

std::string Describe(const ModelState& s) {
    std::ostringstream out;
    out << "time " << s.modelTime << " A " << s.queueA << " B " << s.queueB1 << "+" << s.queueB2
        << " delivered " << s.delivered << " sums " << s.queueSumA << "/" << s.queueSumB << " failTicks "
        << s.failTicksAB1 << "," << s.failTicksAB2 << "," << s.failTicksBC1 << "," << s.failTicksBC2
        << " busy " << s.busyAB1 << s.busyAB2 << s.busyBC1 << s.busyBC2;
    return out.str();
}

struct Parameters {
    const char* name;
    std::map<Field, QString> fields;
};

std::map<Field, QString> With(std::map<Field, QString> changes) {
    std::map<Field, QString> fields = DefaultFields();
    for (const auto& [field, text] : changes) {
        fields[field] = text;
    }
    return fields;
}

void PrintTo(const Parameters& parameters, std::ostream* out) {
    *out << parameters.name;
}

// One run of one form: its state, stream and window.
struct Form {
    Form(const std::map<Field, QString>& fields, std::uint64_t seed) : stream(seed) {
        window.fields = fields;
        window.recording = false; // the posts are still kept
        StartRun(state, stream, window);
    }
    void tick() { ModelTick(state, stream, window); }

    ModelState state;
    UniformStream stream;
    RecordingWindow window;
};

// The tick for a window that shows nothing: same fields, same formats.
struct SilentForm {
    SilentForm(const std::map<Field, QString>& fields, std::uint64_t seed)
        : stream(seed), window(CommaFormats()) {
        for (const auto& [field, text] : fields) {
            window.field(field) = text;
        }
        StartRun(state, stream, window);
        due = DueTimesOf(state);
    }
    void tick() { ModelTick(state, stream, window); }
    Stride step() { return SilentStride(state, stream, window, due); }

    ModelState state;
    UniformStream stream;
    SilentWindow window;
    DueTimes due; // the strides' own
};

// The posts both forms made since the last look, then forgets them.
::testing::AssertionResult SamePosts(RecordingWindow& plain, RecordingWindow& skipping) {
    if (plain.posts != skipping.posts) {
        const auto [p, s] = std::mismatch(plain.posts.begin(), plain.posts.end(), skipping.posts.begin(),
                                          skipping.posts.end());
        return ::testing::AssertionFailure()
               << "posts differ at " << (p - plain.posts.begin()) << " of " << plain.posts.size() << "/"
               << skipping.posts.size() << ": " << (p != plain.posts.end() ? NotificationName(*p) : "none")
               << " against " << (s != skipping.posts.end() ? NotificationName(*s) : "none");
    }
    plain.posts.clear();
    skipping.posts.clear();
    return ::testing::AssertionSuccess();
}

class TickForms : public ::testing::TestWithParam<Parameters> {};

TEST_P(TickForms, SkippingQuietStretchesIsTickingEachTick) {
    constexpr std::uint64_t seeds = TickSeeds;
    std::uint64_t skipped = 0;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SilentForm silent(GetParam().fields, seed);
        Form plain(GetParam().fields, seed);
        Form skipping(GetParam().fields, seed);
        SilentForm strided(GetParam().fields, seed);
        ASSERT_TRUE(plain.state == skipping.state);
        ASSERT_TRUE(SamePosts(plain.window, skipping.window));
        while (skipping.window.timer) {
            // The look-ahead the journal shows is the one the stretch ends at.
            const std::uint64_t next = NextEventTime(skipping.state);
            const std::uint32_t quiet = QuietStretchAhead(skipping.state);
            const std::uint64_t after = std::uint64_t{skipping.state.modelTime} + 1; // the next tick
            ASSERT_EQ(quiet, next > after ? next - after : 0) << Describe(skipping.state);
            SkipQuietStretch(skipping.state, quiet);
            for (std::uint32_t tick = 0; tick < quiet; ++tick) {
                skipping.window.posts.insert(skipping.window.posts.end(), std::begin(QuietTickPosts),
                                             std::end(QuietTickPosts));
            }
            skipped += quiet;
            skipping.tick();
            const Stride stride = strided.step();
            ASSERT_EQ(stride.stretch, quiet);
            ASSERT_TRUE(stride.ticked);
            ASSERT_TRUE(strided.state == skipping.state) << "stride: " << Describe(strided.state);
            ASSERT_EQ(strided.window.timer, skipping.window.timer);
            ModelState quietTick; // the last tick as a quiet one would have left it
            while (plain.state.modelTime < skipping.state.modelTime) {
                ASSERT_TRUE(plain.window.timer) << Describe(plain.state);
                quietTick = plain.state;
                SkipQuietStretch(quietTick, 1);
                plain.tick();
                silent.tick();
                ASSERT_TRUE(silent.state == plain.state) << "silent: " << Describe(silent.state);
                ASSERT_EQ(silent.window.timer, plain.window.timer);
            }
            // The stretch is as long as the quiet ticks are: the tick after it acts.
            ASSERT_FALSE(quietTick == plain.state)
                << "a quiet tick ends the stretch: " << Describe(plain.state);
            ASSERT_TRUE(plain.state == skipping.state)
                << "\nplain:    " << Describe(plain.state) << "\nskipping: " << Describe(skipping.state);
            ASSERT_TRUE(SamePosts(plain.window, skipping.window)) << Describe(plain.state);
        }
        EXPECT_FALSE(plain.window.timer);
        EXPECT_EQ(plain.window.captions, skipping.window.captions);
        EXPECT_EQ(plain.window.colors, skipping.window.colors);
        EXPECT_EQ(plain.window.report, skipping.window.report);
    }
    // The comparison is only worth something where stretches were skipped.
    if (std::string(GetParam().name) != "arrivalEveryTick" && std::string(GetParam().name) != "noPackets") {
        EXPECT_GT(skipped, seeds * 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TickForms, ::testing::ValuesIn([] {
                             std::vector<Parameters> all;
                             for (const TickParameterSet& set : TickParameterSets()) {
                                 all.push_back({set.name, With(set.changes)});
                             }
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<Parameters>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace packetsim::test
