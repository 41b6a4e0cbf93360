// The worked account for the window's initial fields and for a stable variant.

#include "theory/TheoryAccount.h"

#include "theory/TheoryFigures.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

bool Mentions(const QStringList& lines, const QString& text) {
    for (const QString& line : lines) {
        if (line.contains(text)) {
            return true;
        }
    }
    return false;
}

TEST(TheoryAccount, WorksTheDefaultFieldsThrough) {
    const QStringList lines = TheoryAccount(TheoryInput::defaults());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1Char('%') + QChar(u'1')))
            << "a number left out: " << line.toStdString();
    }
    // Arrivals: 100 x 0,1 = 10 ms drawn, 10,51 ms between arrivals in ticks.
    EXPECT_TRUE(Mentions(lines, QStringLiteral("100 × 0,1 = 10 мс")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("a = 1 − e^(−1/10) = 0,0952")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("1/a = 10,51 мс")));
    // The failure draw.
    EXPECT_TRUE(Mentions(lines, QStringLiteral("p = 1 − Φ(2) = 0,02275")));
    // A link holds a packet 21,98 ticks, not 20,47.
    EXPECT_TRUE(Mentions(lines, QStringLiteral("E[B] = 1 + 20,50/(1 − p) = 21,98 мс")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("t/(1 − p) = 20,47 мс")));
    // Load past 1, saturation at 0,1048, no steady queue.
    EXPECT_TRUE(Mentions(lines, QStringLiteral("= 1,046.")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("Lambda1 = −1/(100·ln(1 − 0,0910)) = 0,1048")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("средней очереди в установившемся режиме нет")));
    // The reserve line is no probability, and the warm-up of a short run.
    EXPECT_TRUE(Mentions(lines, QStringLiteral("не вероятность")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("100 %")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("первые 52 такта")));
    EXPECT_TRUE(
        Mentions(lines, QStringLiteral("Прогон из 200 пакетов длится около 52 + 200 × 10,51 ≈ 2154 тактов")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("растёт весь прогон")));
}

TEST(TheoryAccount, PutsTheNumbersOfTheApproximationsIn) {
    TheoryInput input = TheoryInput::defaults();
    input.lambda1 = 0.2;
    const QStringList lines = TheoryAccount(input);
    const std::vector<TheoryFigure> figures = TheoryFigures(input);
    const auto shown = [&](const char16_t* id) {
        return QString::number(*FindFigure(figures, id)->value, 'f', 3)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    EXPECT_TRUE(Mentions(lines, QStringLiteral("ρ < 1")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("ниже установившейся")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("Lq ≈ (1 + c_s²)/2 × Lq(M/M/2) = ") +
                                    shown(u"queueA.length.leeLongton")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("Аллен–Каннин Lq ≈ ") + shown(u"queueA.length.allenCunneen")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("Уитт (1993) Lq ≈ ") + shown(u"queueA.length.whitt")));
    EXPECT_TRUE(Mentions(lines, QStringLiteral("c_s² = p + 0,04·(1 − p) = 0,0618")));
    // Failures off: no failure probability but the word that there are none.
    input.failures = false;
    const QStringList sure = TheoryAccount(input);
    EXPECT_TRUE(Mentions(sure, QStringLiteral("Сбои выключены")));
    EXPECT_TRUE(Mentions(sure, QStringLiteral("E[B] = 1 + 20,50 = 21,50 мс")));
}

} // namespace
} // namespace packetsim::test
