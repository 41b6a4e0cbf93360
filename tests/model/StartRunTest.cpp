#include "ModelFixture.h"
#include "support/CaseName.h"
#include "text/AppError.h"
#include "text/NumberText.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <optional>

namespace packetsim::test {
namespace {

using ::testing::ElementsAre;

using StartRunTest = ModelFixture;

TEST_F(StartRunTest, InitialFieldsStartTheDefaultRunInStepOrder) {
    stream = StartDraws().stream();
    StartRun(state, stream, window);

    EXPECT_THAT(window.take(),
                ElementsAre("stop on", "read T1", "read T2", "read T3", "read T4", "read T5", "read T6",
                            "read T2", "caption AB1 20", "read T3", "caption AB2 20", "caption BC1 25",
                            "caption BC2 25", "read EA", "read EB", "read EP", "read Paket", "bar EA 20",
                            "bar EB 25", "bar C 200", "read Temp", "interval 20", "timer on",
                            "post UM_STORE_A", "post UM_STORE_B", "post UM_OUTPUT_C"));
    EXPECT_EQ(state.lambda1, 0.1);
    EXPECT_EQ(state.t2, 20u);
    EXPECT_EQ(state.t3, 20u);
    EXPECT_EQ(state.t4, 25.0);
    EXPECT_EQ(state.t5, 25u);
    EXPECT_EQ(state.t6, 15u);
    EXPECT_EQ(state.capacityA, 20u);
    EXPECT_EQ(state.capacityB, 25u);
    EXPECT_EQ(state.capacityP, 20u);
    EXPECT_EQ(state.packetTotal, 200u);
    EXPECT_EQ(state.lastArrivalTime, 52u);
    EXPECT_EQ(state.startBC2, 10000u);
    // The draws in order: interval, then t2, t3, t4, t5, t6.
    EXPECT_EQ(state.durAB1, 20.0);
    EXPECT_EQ(state.durBC1, 25.0);
    EXPECT_EQ(state.reserveDur, 15.0);
    for (const DurationSeries* series : {&state.seriesT1, &state.seriesT2, &state.seriesT3, &state.seriesT4,
                                         &state.seriesT5, &state.seriesT6}) {
        EXPECT_EQ(series->length(), 210u);
        EXPECT_EQ(series->index, 0u);
        EXPECT_EQ(series->count, 0u);
    }
    EXPECT_TRUE(window.timer);
    EXPECT_TRUE(window.stopEnabled);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST_F(StartRunTest, BcCaptionsAreGeneralFloatTextAndAbCaptionsTheFieldsAsTyped) {
    window.fields[Field::T2] = " 020";
    window.fields[Field::T4] = "12,5";
    stream = Script().uniform(0.25).atMean().atMean().uniform(0.75).uniform(0.5).atMean().atMean().stream();
    StartRun(state, stream, window);
    EXPECT_EQ(window.captions[0], " 020");
    EXPECT_EQ(window.captions[1], "20");
    EXPECT_EQ(state.durBC1, 12.5 + 2.5 * 0.5 * std::sqrt(-2 * std::log(0.25) / 0.25));
    EXPECT_EQ(window.captions[2], GeneralFloatText(state.durBC1, u','));
    EXPECT_TRUE(window.captions[2].contains(u','));
    EXPECT_EQ(window.captions[3], "25");
}

TEST_F(StartRunTest, StopClickTogglesTheTimerOnly) {
    start(StartDraws());
    btnStopClick(window);
    EXPECT_FALSE(window.timer);
    btnStopClick(window);
    EXPECT_TRUE(window.timer);
    EXPECT_THAT(window.take(), ElementsAre("timer off", "timer on"));
}

// An empty interval means that StartRun must throw an error of the given kind; error is not looked
// at when an interval is present.
struct IntervalCase {
    const char* text;
    std::optional<std::uint32_t> interval;
    ErrorKind error = ErrorKind::OutOfRange;
    char16_t decimalSeparator = u',';
};

class TimerIntervalTest : public ModelFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(TimerIntervalTest, TickLengthTimesThousandRoundedHalfToEven) {
    LocaleFormats& formats = window.localeFormats;
    formats.decimalSeparator = GetParam().decimalSeparator;
    // The other fields are written with the separator in force, so that only
    // the tick length decides the outcome.
    for (auto& [field, text] : window.fields) {
        text.replace(u',', formats.decimalSeparator);
    }
    window.fields[Field::Temp] = GetParam().text;
    stream = StartDraws().stream();
    if (GetParam().interval) {
        StartRun(state, stream, window);
        EXPECT_EQ(window.timerInterval, *GetParam().interval);
        EXPECT_TRUE(window.timer);
    } else {
        try {
            StartRun(state, stream, window);
            FAIL() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), GetParam().error);
        }
        EXPECT_FALSE(window.timer);
        EXPECT_EQ(window.timerInterval, 999999u);
    }
}

constexpr ErrorKind TooLarge = ErrorKind::FloatOverflow;
constexpr ErrorKind Invalid = ErrorKind::InvalidFloatOperation;

INSTANTIATE_TEST_SUITE_P(
    Texts, TimerIntervalTest,
    ::testing::Values(IntervalCase{" 0,02", 20}, IntervalCase{"0", 0}, IntervalCase{"0,0005", 0},
                      IntervalCase{"0,0015", 2}, IntervalCase{"0,0025", 2}, IntervalCase{"-0,0004", 0},
                      IntervalCase{"4294967,295", 4294967295u}, IntervalCase{"4294967,2955", std::nullopt},
                      IntervalCase{"-0,001", std::nullopt}, IntervalCase{"1e20", std::nullopt, Invalid},
                      // Finite products beyond the 64-bit range fail the rounding's range check...
                      IntervalCase{"1,1e4929", std::nullopt, Invalid},
                      IntervalCase{"-1.1e4929", std::nullopt, Invalid, u'.'},
                      // ...but a product beyond the extended range overflows the multiplication.
                      IntervalCase{"1e4930", std::nullopt, TooLarge},
                      IntervalCase{"-1e4930", std::nullopt, TooLarge},
                      IntervalCase{"1e4930", std::nullopt, TooLarge, u'.'},
                      IntervalCase{"-1e4930", std::nullopt, TooLarge, u'.'},
                      IntervalCase{"1,5e4929", std::nullopt, TooLarge},
                      IntervalCase{"-1,5e4929", std::nullopt, TooLarge},
                      IntervalCase{"1.5e4929", std::nullopt, TooLarge, u'.'},
                      IntervalCase{"-1.5e4929", std::nullopt, TooLarge, u'.'}),
    [](const auto& info) {
        // The separator goes into the name as well, because texts such as 1e4930 occur once with
        // each separator and test names in a suite must be unique.
        return NumberTextName(QString::fromUtf8(info.param.text), info.param.decimalSeparator, u',');
    });

// The failure table: a failing step ends StartRun and leaves every earlier
// step done. The state and window start from sentinel values of a previous
// run; each marker tells whether one piece of StartRun's work is done.
struct Marker {
    const char* name;
    std::function<bool(const ModelState&, const RecordingWindow&)> done;
};

bool AllSeries(const ModelState& s, const std::function<bool(const DurationSeries&)>& test) {
    return test(s.seriesT1) && test(s.seriesT2) && test(s.seriesT3) && test(s.seriesT4) && test(s.seriesT5) &&
           test(s.seriesT6);
}

// The order must be that of the steps in StartRun, since the failure test expects all markers
// before the failing step to be done and all from it on not to be. A new marker also needs a
// starting value that it reads as not done, from FillWithPreviousRun, the window's initial members
// or the test itself.
std::vector<Marker> Markers() {
    using S = const ModelState&;
    using W = const RecordingWindow&;
    return {
        {"stop", [](S, W w) { return w.stopEnabled; }},
        {"reset",
         [](S s, W) {
             return s.modelTime == 0 && s.queueA == 0 && s.delivered == 0 && s.lastArrivalTime == 52;
         }},
        {"lambda1", [](S s, W) { return s.lambda1 != 7.5; }},
        {"t2", [](S s, W) { return s.t2 != 777; }},
        {"t3", [](S s, W) { return s.t3 != 777; }},
        {"t4", [](S s, W) { return s.t4 != 777.5; }},
        {"t5", [](S s, W) { return s.t5 != 777; }},
        {"t6", [](S s, W) { return s.t6 != 777; }},
        {"interval", [](S s, W) { return s.arrivalInterval != -1; }},
        {"durAB1", [](S s, W) { return s.durAB1 != -1; }},
        {"reserveDur", [](S s, W) { return s.reserveDur != -1; }},
        {"captions", [](S, W w) { return w.captions[0] == "20" && w.captions[3] == "25"; }},
        {"capacityA", [](S s, W) { return s.capacityA != 777; }},
        {"capacityP", [](S s, W) { return s.capacityP != 777; }},
        {"packetTotal", [](S s, W) { return s.packetTotal != 777; }},
        {"series",
         [](S s, W) { return AllSeries(s, [](const DurationSeries& d) { return d.length() != 5; }); }},
        {"indexes",
         [](S s, W) { return AllSeries(s, [](const DurationSeries& d) { return d.index == 0; }); }},
        {"bars", [](S, W w) { return w.barMaxima[2] != -1; }},
        {"sums", [](S s, W) { return s.queueSumA == 0 && s.queueSumB == 0 && s.reserveTime == 0; }},
        {"timer", [](S, W w) { return w.timer && w.timerInterval != 999999; }},
        {"flags", [](S s, W) { return !s.busyAB1 && !s.busyBC2 && !s.failedAB1 && !s.failedBC2; }},
        {"starts", [](S s, W) { return s.startAB1 == 10000 && s.startBC2 == 10000; }},
        {"posts", [](S, W w) { return w.posts.size() == 3; }},
        {"counters",
         [](S s, W) {
             return s.transfersAB1 == 0 && s.failTicksBC2 == 0 &&
                    AllSeries(s, [](const DurationSeries& d) { return d.count == 0; });
         }},
    };
}

void FillWithPreviousRun(ModelState& s) {
    s.lambda1 = 7.5;
    s.t2 = s.t3 = s.t5 = s.t6 = 777;
    s.t4 = 777.5;
    s.capacityA = s.capacityB = s.capacityP = s.packetTotal = 777;
    s.modelTime = s.lastArrivalTime = 999;
    s.queueA = s.queueB1 = s.queueB2 = s.delivered = 9;
    s.arrivalInterval = s.durAB1 = s.durAB2 = s.durBC1 = s.durBC2 = s.reserveDur = -1;
    s.queueSumA = s.queueSumB = 999;
    s.reserveTime = 999;
    s.busyAB1 = s.busyAB2 = s.busyBC1 = s.busyBC2 = true;
    s.failedAB1 = s.failedAB2 = s.failedBC1 = s.failedBC2 = true;
    s.startAB1 = s.startAB2 = s.startBC1 = s.startBC2 = 5;
    s.transfersAB1 = s.failTicksBC2 = 9;
    for (DurationSeries* d : {&s.seriesT1, &s.seriesT2, &s.seriesT3, &s.seriesT4, &s.seriesT5, &s.seriesT6}) {
        d->resize(5);
        d->index = d->count = 3;
    }
}

// firstUndone must be the name of an entry in Markers(): the first one whose work is missing after
// the error.
struct FailureCase {
    Field field;
    const char* text;
    ErrorKind kind;
    const char* message;
    const char* firstUndone;
};

// GoogleTest finds this overload by its name and prints a failing case as text and marker instead
// of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.text << " -> " << c.firstUndone;
}

class StartRunFailureTest : public ModelFixture, public ::testing::WithParamInterface<FailureCase> {};

// How a Start ended, as StartRun tells it.
struct StartOutcome : RunObserver {
    void runStarted(const ModelState&) override { ++started; }
    void startFailed(const ModelState&) override { ++failed; }
    int started = 0;
    int failed = 0;
};

TEST_P(StartRunFailureTest, EndsAtTheFailingStepWithEarlierStepsDone) {
    const FailureCase& c = GetParam();
    FillWithPreviousRun(state);
    window.captions.fill("old");
    window.fields[c.field] = c.text;
    stream = StartDraws().stream();
    StartOutcome outcome;
    try {
        StartRun(state, stream, window, outcome);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.message(), c.message);
    }
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.started, 0);
    bool before = true;
    for (const Marker& marker : Markers()) {
        before = before && std::string(marker.name) != c.firstUndone;
        EXPECT_EQ(marker.done(state, window), before) << marker.name;
    }
    EXPECT_FALSE(before) << "no marker " << c.firstUndone;
}

constexpr const char* Range = "Range check error";
constexpr const char* Overflow = "Floating point overflow";

// The same field can fail at different steps. T1 as 1e400 does not fit a double and fails when
// lambda1 is stored, while 1e307 fits but overflows in the interval draw, which scales it by 100.
// Paket as 268435446 is stored as the packet total, and only the series, ten entries longer at
// 268435456, are refused.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartRunFailureTest,
    ::testing::Values(FailureCase{Field::T1, "0.1", ErrorKind::FloatTextRejected,
                                  "'0.1' is not a valid floating point value", "lambda1"},
                      FailureCase{Field::T1, "1e400", ErrorKind::FloatOverflow, Overflow, "lambda1"},
                      FailureCase{Field::T2, "2O", ErrorKind::IntegerTextRejected,
                                  "'2O' is not a valid integer value", "t2"},
                      FailureCase{Field::T3, "-5", ErrorKind::OutOfRange, Range, "t3"},
                      FailureCase{Field::T4, "2,5,", ErrorKind::FloatTextRejected,
                                  "'2,5,' is not a valid floating point value", "t4"},
                      FailureCase{Field::T4, "-1e400", ErrorKind::FloatOverflow, Overflow, "t4"},
                      FailureCase{Field::T6, "0x", ErrorKind::IntegerTextRejected,
                                  "'0x' is not a valid integer value", "t6"},
                      FailureCase{Field::T1, "1e307", ErrorKind::FloatOverflow, Overflow, "interval"},
                      FailureCase{Field::EA, "2,5", ErrorKind::IntegerTextRejected,
                                  "'2,5' is not a valid integer value", "capacityA"},
                      FailureCase{Field::EP, "-1", ErrorKind::OutOfRange, Range, "capacityP"},
                      FailureCase{Field::Paket, "$FFFFFFFF", ErrorKind::OutOfRange, Range, "packetTotal"},
                      FailureCase{Field::Paket, "268435446", ErrorKind::OutOfRange, Range, "series"},
                      FailureCase{Field::Temp, "x", ErrorKind::FloatTextRejected,
                                  "'x' is not a valid floating point value", "timer"},
                      FailureCase{Field::Temp, "-0,001", ErrorKind::OutOfRange, Range, "timer"}),
    [](const auto& info) { return CaseName(info.param.text); });

TEST_F(StartRunTest, ANegativeMeanIsRefusedAfterTheEarlierFieldsAreStored) {
    FillWithPreviousRun(state);
    window.fields[Field::T3] = "-1";
    stream = StartDraws().stream();
    EXPECT_THROW(StartRun(state, stream, window), AppError);
    EXPECT_EQ(state.lambda1, 0.1);
    EXPECT_EQ(state.t2, 20u);
    EXPECT_EQ(state.t4, 777.5);
    EXPECT_EQ(state.t6, 777u);
}

TEST_F(StartRunTest, NegativeAndFractionalMeanOnlyForBc1) {
    window.fields[Field::T4] = "-2,5";
    start(StartDraws());
    EXPECT_EQ(state.t4, -2.5);
    EXPECT_EQ(state.durBC1, -2.5);
    window.fields[Field::T5] = "2,5";
    stream = StartDraws().stream();
    EXPECT_THROW(StartRun(state, stream, window), AppError);
}

} // namespace
} // namespace packetsim::test
