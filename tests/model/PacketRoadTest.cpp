// The road of single packets through a tick-by-tick run, with every post,
// caption and colour in order.

#include "ModelFixture.h"
#include "text/DateTimeText.h"
#include "text/NumberText.h"

#include <cmath>
#include <gmock/gmock.h>

namespace packetsim::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Calls = std::vector<std::string>;

// With nothing waiting in the B queues the two BC links still post in a tick, while the AB links
// stay silent as long as queueA is empty.
const Calls IdleTick = {"post UM_TIME", "post UM_LINK_BC1", "post UM_LINK_BC2"};

class PacketRoadTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        window.fields[Field::T1] = "0"; // every interval 0: the packet arrives at tick 52
        window.fields[Field::Paket] = "1";
    }
};

TEST_F(PacketRoadTest, OnePacketFromStoreAToOutputC) {
    start(StartDraws().uniform(0.25).success().atMean().success().atMean());

    for (int tick = 1; tick <= 51; ++tick) {
        ASSERT_EQ(callsOfTick(), IdleTick) << tick;
    }
    // Arrival, then AB1 takes the packet in the same tick.
    EXPECT_THAT(callsOfTick(), ElementsAre("post UM_STORE_A", "post UM_TIME", "post UM_LINK_AB1",
                                           "post UM_STORE_A", "post UM_LINK_BC1", "post UM_LINK_BC2"));
    EXPECT_EQ(state.lastArrivalTime, 52u);
    EXPECT_TRUE(state.busyAB1);
    EXPECT_EQ(state.startAB1, 52u);
    EXPECT_EQ(state.transfersAB1, 1u);
    EXPECT_EQ(state.seriesT1.count, 1u);
    tickTo(71);
    EXPECT_EQ(window.captions[0], "20"); // still the field text during the first transfer

    // AB1 completes: the packet joins queueB1; BC1 is idle with a packet waiting,
    // so the reserve check shows BC1's next duration, one tick before BC1 takes it.
    EXPECT_THAT(callsOfTick(),
                ElementsAre("post UM_TIME", "read cbSboi", "color AB1 text", "duration AB1 20.00",
                            "post UM_LINK_AB1", "post UM_STORE_B", "duration BC1 25.00", "post UM_LINK_BC2"));
    EXPECT_EQ(state.queueB1, 1u);
    EXPECT_FALSE(state.busyAB1);
    EXPECT_EQ(window.captions[0], " 20.00");
    EXPECT_THAT(callsOfTick(), ElementsAre("post UM_TIME", "post UM_LINK_BC1", "post UM_STORE_B",
                                           "post UM_LINK_BC1", "post UM_LINK_BC2"));
    EXPECT_EQ(state.startBC1, 73u);
    EXPECT_EQ(state.queueB1, 0u);
    tickTo(97);
    EXPECT_TRUE(window.timer);

    const Calls last = callsOfTick();
    const QString head =
        DateTimeText(window.now, window.formats()) + QStringLiteral(" Работа модели закончена. Результаты:");
    EXPECT_THAT(last, ElementsAreArray(Calls{"post UM_TIME",
                                             "read cbSboi",
                                             "color BC1 text",
                                             "duration BC1 25.00",
                                             "post UM_LINK_BC1",
                                             "post UM_OUTPUT_C",
                                             "post UM_LINK_BC1",
                                             "post UM_LINK_BC2",
                                             "timer off",
                                             "clear report",
                                             "append " + head.toStdString(),
                                             "format 100000",
                                             "append время работы резервной аппаратуры = 0.00",
                                             "append вероятность подключ резерв. = 0.00%",
                                             "append средняя длина очередей A = 0.00",
                                             "append средняя длина очередей B = 0.01",
                                             "append  ---------- СТАТИСТИКА: ------------- ",
                                             "append t1: среднее знач = 0.00 станд. отклонен = 0.00",
                                             "append t2: среднее знач = 20.00 станд. отклонен = 0.00",
                                             "append t3: среднее знач = 0.00 станд. отклонен = 0.00",
                                             "append t4: среднее знач = 25.00 станд. отклонен = 0.00",
                                             "append t5: среднее знач = 0.00 станд. отклонен = 0.00",
                                             "append t6: среднее знач = 0.00 станд. отклонен = 0.00",
                                             "append  ----------------------- ",
                                             "read TTT",
                                             "append затраченное время =  0",
                                             "append Сбоев АВ1, АВ2, ВС1, ВС2 = 0  0  0  0",
                                             "append ===============================================",
                                             "append ",
                                             "stop off"}));
    EXPECT_EQ(state.delivered, 1u);
    EXPECT_EQ(state.modelTime, 98u);
    EXPECT_EQ(state.queueSumB, 1u); // queueB1 held the packet at the end of tick 72 only
    EXPECT_EQ(state.reserveTime, 0.0);
    EXPECT_EQ(state.seriesT6.count, 0u);
    EXPECT_EQ(state.seriesT4.length(), 0u);
    EXPECT_FALSE(state.firstReport);
    EXPECT_EQ(window.report.size(), 17);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST_F(PacketRoadTest, FailedTransferIsRepeatedAtOnceAndShowsFailureInRed) {
    start(StartDraws().uniform(0.25).failure().atMean().success().atMean());
    tickTo(71);
    EXPECT_THAT(callsOfTick(), ElementsAre("post UM_TIME", "read cbSboi", "color AB1 red", "caption AB1 СБОЙ",
                                           "post UM_LINK_AB1", "post UM_STORE_A", "post UM_LINK_AB1",
                                           "post UM_STORE_B", "post UM_LINK_BC1", "post UM_LINK_BC2"));
    EXPECT_TRUE(state.busyAB1);
    EXPECT_TRUE(state.failedAB1);
    EXPECT_EQ(state.startAB1, 72u);
    EXPECT_EQ(state.durAB1, 20.0);
    EXPECT_EQ(state.transfersAB1, 1u);
    EXPECT_EQ(state.queueB1, 0u);
    EXPECT_EQ(state.seriesT2.count, 1u);
    EXPECT_EQ(state.seriesT2.samples()[0], 20.0);
    EXPECT_EQ(state.failTicksAB1, 1u);
    tickTo(91);
    EXPECT_EQ(window.captions[0], "СБОЙ");
    EXPECT_EQ(state.failTicksAB1, 20u);
    tick(); // the repeat completes successfully at 92
    EXPECT_EQ(state.failTicksAB1, 20u);
    EXPECT_FALSE(state.failedAB1);
    EXPECT_EQ(window.colors[0], CaptionColor::WindowText);
    EXPECT_EQ(window.captions[0], " 20.00");
    EXPECT_EQ(state.queueB1, 1u);
    EXPECT_EQ(state.seriesT2.count, 2u);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST_F(PacketRoadTest, ZeroDurationCompletesInTheTickItStartsAndAb1IsPreferred) {
    window.fields[Field::T2] = "0";
    start(StartDraws().uniform(0.25).success().atMean());
    tickTo(51);
    EXPECT_THAT(callsOfTick(),
                ElementsAre("post UM_STORE_A", "post UM_TIME", "post UM_LINK_AB1", "post UM_STORE_A",
                            "read cbSboi", "color AB1 text", "duration AB1 0.00", "post UM_LINK_AB1",
                            "post UM_STORE_B", "duration BC1 25.00", "post UM_LINK_BC2"));
    EXPECT_FALSE(state.busyAB2);
    EXPECT_EQ(state.transfersAB2, 0u);
    EXPECT_EQ(state.queueB1, 1u);
    tick();
    EXPECT_TRUE(state.busyBC1);
    EXPECT_EQ(state.startBC1, 53u);
}

TEST_F(PacketRoadTest, ReservePathEngagedOneTickBeforeBc1TakesThePacket) {
    window.fields[Field::EP] = "0";
    // At 72 the reserve check hands BC1 the reserve duration drawn at Start
    // (15) and draws the next one (15 + 3 z).
    start(StartDraws().uniform(0.25).success().atMean().uniform(0.75).uniform(0.5).success().atMean());
    tickTo(71);
    const Calls calls = callsOfTick();
    EXPECT_EQ(calls.at(calls.size() - 2), "duration BC1 15.00");
    const double drawn = 15 + 3 * 0.5 * std::sqrt(-2 * std::log(0.25) / 0.25);
    EXPECT_EQ(state.durBC1, 15.0);
    EXPECT_DOUBLE_EQ(state.reserveDur, drawn);
    EXPECT_DOUBLE_EQ(state.reserveTime, drawn);
    EXPECT_EQ(state.seriesT6.count, 1u);
    EXPECT_DOUBLE_EQ(state.seriesT6.samples()[0], drawn);
    tickTo(87);
    EXPECT_TRUE(state.busyBC1);
    tick(); // 73 + 15
    EXPECT_EQ(state.delivered, 1u);
    EXPECT_DOUBLE_EQ(state.meanT6, drawn);
    EXPECT_EQ(state.stdT6, 0.0); // one sample
    EXPECT_EQ(state.meanT4, 15.0);
    EXPECT_EQ(window.report.at(1).toStdString(),
              "время работы резервной аппаратуры = " + FixedText(drawn, 0).toStdString());
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST_F(PacketRoadTest, ARepeatOnTheReservePathTakesANormalDurationWithoutReserveCheck) {
    window.fields[Field::EP] = "0";
    start(StartDraws().uniform(0.25).success().atMean().atMean().failure().atMean().success().atMean());
    tickTo(88);
    EXPECT_TRUE(state.failedBC1);
    EXPECT_EQ(state.durBC1, 25.0); // a normal draw of t4
    EXPECT_EQ(state.seriesT6.count, 1u);
    tickTo(113);
    EXPECT_EQ(state.delivered, 1u);
    EXPECT_EQ(state.failTicksBC1, 25u);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

TEST_F(PacketRoadTest, FirstArrivalAtTheFirstTickReaching52PlusTheInterval) {
    window.fields[Field::T1] = "0,1";
    Script script;
    script.interval(3.5, 10).repeat(5, [](Script& s) { s.atMean(); }).uniform(0.99);
    start(script);
    tickTo(55);
    EXPECT_EQ(state.seriesT1.count, 0u);
    tick();
    EXPECT_EQ(state.seriesT1.count, 1u);
    EXPECT_EQ(state.lastArrivalTime, 56u);
    EXPECT_NEAR(state.seriesT1.samples()[0], 3.5, 1e-12);
    EXPECT_NEAR(state.arrivalInterval, -std::log(0.01) * 10, 1e-12);
}

TEST_F(PacketRoadTest, AtMostOneArrivalPerTickUntilTheTotalHasArrived) {
    window.fields[Field::Paket] = "3";
    window.fields[Field::T2] = "1000";
    window.fields[Field::T3] = "1000";
    start(StartDraws().uniform(0.25).uniform(0.25).uniform(0.25));
    tickTo(51);
    EXPECT_EQ(state.seriesT1.count, 0u);
    tick();
    EXPECT_EQ(state.seriesT1.count, 1u);
    tick(); // the second packet goes to AB2, AB1 being busy
    EXPECT_EQ(state.transfersAB2, 1u);
    tickTo(60);
    EXPECT_EQ(state.seriesT1.count, 3u);
    EXPECT_EQ(state.lastArrivalTime, 54u);
    EXPECT_EQ(state.queueA, 1u);
    EXPECT_EQ(state.queueSumA, 7u); // ticks 54 to 60
}

TEST_F(PacketRoadTest, NoPacketsEndTheRunAtTheFirstTick) {
    window.fields[Field::Paket] = "0";
    start(StartDraws());
    const Calls calls = callsOfTick();
    EXPECT_THAT(
        Calls(calls.begin(), calls.begin() + 5),
        ElementsAre("post UM_TIME", "post UM_LINK_BC1", "post UM_LINK_BC2", "timer off", "clear report"));
    EXPECT_EQ(calls.back(), "stop off");
    EXPECT_EQ(state.queueSumA, 0u);
    EXPECT_EQ(state.queueSumB, 0u);
    EXPECT_EQ(window.report.at(3), "средняя длина очередей A = 0.00");
    EXPECT_EQ(window.report.at(11), "t6: среднее знач = 0.00 станд. отклонен = 0.00");
    EXPECT_EQ(window.report.at(13), "затраченное время =  0");
}

// lastTick is the tick in which the transfer finally succeeds; failTicks is the number counted by
// then, that tick left out.
struct FailTickCase {
    bool repeatFails;
    std::uint32_t lastTick;
    std::uint32_t failTicks;
};

class FailTickCounterTest : public ModelFixture, public ::testing::WithParamInterface<FailTickCase> {};

TEST_P(FailTickCounterTest, CountsTicksFromTheFailureUpToTheNextSuccess) {
    window.fields[Field::T1] = "0";
    window.fields[Field::Paket] = "1";
    window.fields[Field::T2] = "21";
    Script script = StartDraws();
    script.failure().atMean();
    if (GetParam().repeatFails) {
        script.failure().atMean();
    }
    script.success().atMean();
    start(script);
    // AB1 carries the one packet, its time up at 100.
    state.modelTime = 99;
    state.seriesT1.count = 1;
    state.busyAB1 = true;
    state.startAB1 = 79;
    state.durAB1 = 21;
    tickTo(GetParam().lastTick - 1);
    EXPECT_TRUE(state.failedAB1);
    tick();
    EXPECT_FALSE(state.failedAB1);
    EXPECT_EQ(state.failTicksAB1, GetParam().failTicks);
    EXPECT_EQ(state.queueB1, 1u);
    EXPECT_EQ(stream.scriptRemaining(), 0u);
}

// One failure: 100 + 21 = 121, counting ticks 100 to 120, which makes 21. Two failures: the second
// repeat ends at 142 and ticks 100 to 141 make 42; the second failure goes on with the count
// instead of restarting it.
INSTANTIATE_TEST_SUITE_P(Repeats, FailTickCounterTest,
                         ::testing::Values(FailTickCase{false, 121, 21}, FailTickCase{true, 142, 42}),
                         [](const auto& info) {
                             return info.param.repeatFails ? "FailsTwice" : "FailsOnce";
                         });

} // namespace
} // namespace packetsim::test
