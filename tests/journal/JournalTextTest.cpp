// The journal's lines and the coming events in Russian, with the decimal
// separator of the settings passed in.

#include "journal/ComingEvents.h"
#include "journal/EventText.h"

#include <gtest/gtest.h>
#include <limits>

namespace packetsim::test {
namespace {

LocaleFormats WithSeparator(QChar separator) {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = separator;
    return formats;
}

struct TextCase {
    const char* name;
    TickEvent event;
    const char* text;
};

// After the link come the count, the extra number and two times. The extra number changes meaning
// with the kind: for an arrival 0 selects the ending that no more packets come, for an AB
// completion it is the total in B, for a BC one the number of packets to deliver. The second time
// is used by the failure, as the length of the repeat. Times are rounded to two decimals, 7.126 to
// 7,13, and whole ones are padded, 25 to 25,00. The tick is not part of the line.
const TextCase TextCases[] = {
    {"Arrival",
     {52, TickEventKind::Arrival, Link::AB1, 4, 10, 7.126, 0},
     "Пакет пришёл в накопитель A (очередь A: 4); следующий придёт через 7,13 мс"},
    {"LastArrival",
     {90, TickEventKind::Arrival, Link::AB1, 1, 0, 3.5, 0},
     "Пакет пришёл в накопитель A (очередь A: 1); больше пакетов не будет"},
    {"StartAB2",
     {60, TickEventKind::TransferStarted, Link::AB2, 3, 0, 18.354, 0},
     "AB2 начал передачу пакета из накопителя A (там осталось 3), она займёт 18,35 мс"},
    {"StartBC1",
     {61, TickEventKind::TransferStarted, Link::BC1, 0, 0, 25, 0},
     "BC1 начал передачу пакета из очереди B1 (там осталось 0), она займёт 25,00 мс"},
    {"DoneAB1",
     {80, TickEventKind::TransferDone, Link::AB1, 2, 5, 19.5, 0},
     "AB1 передал пакет в накопитель B за 19,50 мс (очередь B1: 2, всего в B: 5)"},
    {"DoneBC2",
     {99, TickEventKind::TransferDone, Link::BC2, 57, 200, 24.01, 0},
     "BC2 доставил пакет на выход C за 24,01 мс (доставлено 57 из 200)"},
    {"FailedBC2",
     {99, TickEventKind::TransferFailed, Link::BC2, 0, 0, 24.01, 22.1},
     "BC2: сбой передачи (24,01 мс), тот же пакет передаётся заново, повтор займёт 22,10 мс"},
    {"Reserve",
     {120, TickEventKind::ReserveEngaged, Link::BC1, 20, 20, 15.2, 0},
     "Резервный путь для BC1: пакетов в накопителе B 20 при пороге 20, следующая передача займёт 15,20 мс"},
    {"Finished",
     {4000, TickEventKind::RunFinished, Link::AB1, 200, 200, 0, 0},
     "Все пакеты (200) на выходе C: конец прогона, отчёт записан"},
};

class EventTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EventTextTest, TellsTheEventInRussian) {
    EXPECT_EQ(EventText(GetParam().event, WithSeparator(u',')), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Events, EventTextTest, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventTextTest, DurationsFollowTheDecimalSeparator) {
    const TickEvent start{60, TickEventKind::TransferStarted, Link::AB1, 0, 0, 18.354, 0};
    EXPECT_TRUE(EventText(start, WithSeparator(u'.')).endsWith(QStringLiteral("18.35 мс")));
    EXPECT_TRUE(EventText(start, WithSeparator(u',')).endsWith(QStringLiteral("18,35 мс")));
}

// The time is up at since + interval, and tick is the expected answer.
struct DueCase {
    const char* name;
    std::uint32_t now;
    std::uint32_t since;
    double interval;
    std::uint32_t tick;
};

// 52 + 7.25 = 59.25 is first reached by tick 60, and 52 + 8 = 60 by tick 60 itself. The answer
// always lies after now, so a time already past gives now + 1: 71 for now 70, and 53 where the
// time equals now. A time beyond the 32-bit clock gives the clock's largest value instead of
// wrapping.
const DueCase DueCases[] = {
    {"Fraction", 10, 52, 7.25, 60},
    {"Whole", 10, 52, 8, 60},
    {"AlreadyDue", 70, 52, 8, 71},
    {"ZeroAtNow", 52, 52, 0, 53},
    {"Negative", 60, 52, -30, 61},
    {"BeyondTheClock", 10, 4294967290U, 1e12, std::numeric_limits<std::uint32_t>::max()},
};

class DueTickTest : public ::testing::TestWithParam<DueCase> {};

// The first tick after now whose time test finds the time up.
TEST_P(DueTickTest, FirstTickAfterNowAtOrPastTheTime) {
    const DueCase& c = GetParam();
    EXPECT_EQ(DueTick(c.now, c.since, c.interval), c.tick);
}

INSTANTIATE_TEST_SUITE_P(Times, DueTickTest, ::testing::ValuesIn(DueCases),
                         [](const auto& info) { return std::string(info.param.name); });

ModelState BusyState() {
    ModelState state;
    state.modelTime = 100;
    state.lastArrivalTime = 95;
    state.arrivalInterval = 12.5;
    state.seriesT1.count = 3;
    state.packetTotal = 200;
    state.queueA = 2;
    state.queueB1 = 1;
    state.queueB2 = 1;
    state.capacityP = 2;
    state.reserveTime = 31.25;
    // AB1 busy until 110,5
    state.busyAB1 = true;
    state.startAB1 = 90;
    state.transfersAB1 = 3;
    state.seriesT2.count = 2;
    state.durAB1 = 20.5;
    // AB2 repeating, until 102,25
    state.busyAB2 = state.failedAB2 = true;
    state.startAB2 = 99;
    state.transfersAB2 = 1;
    state.seriesT3.count = 2;
    state.durAB2 = 3.25;
    // BC1 idle, a packet waiting
    state.transfersBC1 = 1;
    state.seriesT4.count = 1;
    state.durBC1 = 25;
    // BC2 idle, its packet waits too
    state.startBC2 = 10000;
    state.durBC2 = 24;
    return state;
}

TEST(ComingEventsTest, NextEventIsTheEarliestPendingOne) {
    ModelState state = BusyState();
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 101U); // the BC links take their packets
    state.queueB1 = 0;
    state.queueB2 = 0;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 103U); // AB2's repeat ends
    state.busyAB2 = false;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 101U); // AB2 takes a packet from A
    state.queueA = 0;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 108U); // the arrival
    state.seriesT1.count = state.packetTotal;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 111U); // AB1's transfer ends
    state.startAB1 = std::numeric_limits<std::uint32_t>::max() - 10;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 0U); // due beyond the clock
    state.busyAB1 = false;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 0U); // nothing pending
    state.queueB1 = 1;
    state.delivered = state.packetTotal;
    EXPECT_EQ(ComingEventsOf(state).nextEventTick, 0U); // the run is over: no tick follows
}

TEST(ComingEventsTest, PanelTellsTimesLinksReserveAndCounts) {
    const QStringList lines = ComingEventsText(ComingEventsOf(BusyState()), 100, 9, WithSeparator(u','));
    const QStringList expected = {
        QStringLiteral("Время модели: 100 мс"),
        QStringLiteral("Следующий пакет придёт в A в 107,50 мс (такт 108)"),
        QStringLiteral("AB1: занят, передача 20,50 мс кончится в 110,50 мс (такт 111)"),
        QStringLiteral("AB2: занят (повтор после сбоя), передача 3,25 мс кончится в 102,25 мс (такт 103)"),
        QStringLiteral(
            "BC1: свободен, ждут пакетов: 1, начнёт в следующем такте; следующая передача — 25,00 мс"),
        QStringLiteral(
            "BC2: свободен, ждут пакетов: 1, начнёт в следующем такте; следующая передача — 24,00 мс"),
        QStringLiteral(
            "Накопитель B: пакетов 2 при пороге 2 — резерв включён: передачи BC пойдут по резерву; "
            "время резерва 31,25 мс"),
        QStringLiteral("Ближайшее событие: такт 101; тактов без событий до него: 0"),
        QStringLiteral("Тактов сделано: 100, из них что-то произошло в 9, остальные 91 только сдвинули часы"),
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace packetsim::test
