#include "theory/TheoryAccount.h"

#include "theory/TickTheory.h"

#include <cmath>

namespace packetsim {

namespace {

QString Number(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A field's value as short as it is: 0,1 and 10, not 0,100 and 10,00.
QString Plain(double value) {
    return QString::number(value, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Arrivals(const TheoryInput& input, const TickTheory& theory) {
    if (!(input.lambda1 > 0)) {
        return QStringLiteral("Поток: при Lambda1 = %1 разыгранный промежуток равен 0, и пакет приходит в "
                              "каждом такте: a = 1.")
            .arg(Plain(input.lambda1));
    }
    const double mean = 100 * input.lambda1;
    return QStringLiteral(
               "Поток: модель разыгрывает промежуток X со средним 100 × Lambda1 = 100 × %1 = %2 мс. "
               "Пакет приходит в первый такт не раньше этого срока, поэтому промежуток в тактах — целое ⌈X⌉ "
               "≥ 1, "
               "а приходы — испытания в каждом такте с вероятностью a = 1 − e^(−1/%2) = %3. "
               "Средний промежуток 1/a = %4 мс, а не %2.")
        .arg(Plain(input.lambda1), Plain(mean), Number(theory.arrival, 4), Number(theory.gap.mean, 2));
}

QString Failures(const TheoryInput& input, const TickTheory& theory) {
    if (!input.failures) {
        return QStringLiteral("Сбои выключены: p = 0, каждая передача удаётся с первой попытки.");
    }
    const TransferLaw& law = theory.links[IndexAB1];
    return QStringLiteral(
               "Сбой: при каждом завершении передачи модель разыгрывает 2,5 + 0,5·z и округляет; сбой — это "
               "4, "
               "то есть z ≥ 2. Вероятность сбоя p = 1 − Φ(2) = %1 (%2 %). Попыток на пакет в среднем "
               "1/(1 − p) = %3, сбоев p/(1 − p) = %4.")
        .arg(Number(theory.failure, 5), Number(100 * theory.failure, 2), Number(law.attempts, 4),
             Number(law.failures, 4));
}

QString Service(const TheoryInput& input, const TickTheory& theory, std::size_t link, std::uint32_t t) {
    const TransferLaw& law = theory.links[link];
    const QString first = Number(FirstAttemptTicks(t).mean, 2);
    const QString attempts = input.failures ? first + QStringLiteral("/(1 − p)") : first;
    return QStringLiteral(
               "Канал %1: попытка длится ⌈d⌉ тактов, d нормально со средним %2 и отклонением %3, в среднем "
               "%4 такта. "
               "После успешного завершения канал берёт следующий пакет только в следующем такте (+1). "
               "Канал занят на пакет E[B] = 1 + %5 = %6 мс; в непрерывной модели было бы t/(1 − p) = %7 мс.")
        .arg(link == IndexAB1 ? QStringLiteral("AB1") : QStringLiteral("AB2"), QString::number(t),
             Number(0.2 * t, 1), first, attempts, Number(law.occupancy.mean, 2),
             Number(t / (1 - theory.failure), 2));
}

QString Load(const TickTheory& theory) {
    const QString head =
        theory.sameAbServers
            ? QStringLiteral("Предлагаемая загрузка этапа AB: ρ = a·E[B]/2 = %1 × %2 / 2 = %3.")
                  .arg(Number(theory.arrival, 4), Number(theory.links[IndexAB1].occupancy.mean, 2),
                       Number(theory.abLoad, 3))
            : QStringLiteral("Предлагаемая загрузка этапа AB: ρ = a/(1/E[B₁] + 1/E[B₂]) = %1/%2 = %3.")
                  .arg(Number(theory.arrival, 4), Number(theory.abCapacity, 4), Number(theory.abLoad, 3));
    const double continuous = Utilisation(theory.continuous);
    const QString compare =
        QStringLiteral(" Без поправок такта (λ = 1/(100·Lambda1), E[S] = t/(1 − p)) вышло бы ρ = %1.")
            .arg(Number(continuous, 3));
    if (theory.abStable()) {
        return head +
               QStringLiteral(" ρ < 1: этап AB успевает; он передаёт все пришедшие пакеты, %1 пакета в "
                              "секунду модельного времени, "
                              "а каналы AB заняты в среднем %2 % тактов.")
                   .arg(Number(1000 * theory.abThroughput, 1), Number(100 * theory.abLoad, 1)) +
               compare;
    }
    return head +
           QStringLiteral(" ρ ≥ 1: каналы AB не успевают, и очередь A растёт, пока идут пакеты, в среднем на "
                          "%1 пакета за такт; "
                          "оба канала заняты всё время.")
               .arg(Number(theory.arrival - theory.abCapacity, 4)) +
           compare;
}

QString Saturation(const TickTheory& theory) {
    if (!theory.saturationLambda1) {
        return QStringLiteral("Насыщения нет: каналы AB успевают даже при пакете в каждом такте.");
    }
    return QStringLiteral("Насыщение: ρ = 1 при a = 1/E[B₁] + 1/E[B₂] = %1, то есть при Lambda1 = "
                          "−1/(100·ln(1 − %1)) = %2. "
                          "При Lambda1 меньше %2 пакеты приходят чаще, чем их успевают передать, и очередь A "
                          "растёт без предела; "
                          "при большем Lambda1 она остаётся конечной.")
        .arg(Number(theory.abCapacity, 4), Number(*theory.saturationLambda1, 4));
}

QString QueueA(const TickTheory& theory) {
    const QueueInputs& c = theory.continuous;
    const double rho = Utilisation(c);
    const QString scv = QStringLiteral("c_s² = p + 0,04·(1 − p) = %1").arg(Number(c.serviceScv, 4));
    if (rho >= 1 || !theory.abStable()) {
        return QStringLiteral("Очередь A как M/G/2 (Ли–Лонгтон): Lq ≈ (1 + c_s²)/2 × 2ρ³/(1 − ρ²), %1. "
                              "Формула верна только при ρ < 1; здесь ρ ≥ 1, и средней очереди в "
                              "установившемся режиме нет: "
                              "она растёт с длиной прогона.")
            .arg(scv);
    }
    const double mm2 = 2 * rho * rho * rho / (1 - rho * rho);
    const double lee = WaitLeeLongton(c) * c.arrivalRate;
    const QueueInputs& t = theory.ticks;
    QString text =
        QStringLiteral(
            "Очередь A как M/G/2 (Ли–Лонгтон): %1; Lq(M/M/2) = 2ρ³/(1 − ρ²) = 2 × %2³/(1 − %2²) = %3; "
            "Lq ≈ (1 + c_s²)/2 × Lq(M/M/2) = %4 пакета, ожидание Wq = Lq/λ = %5 мс.")
            .arg(scv, Number(rho, 3), Number(mm2, 3), Number(lee, 3), Number(WaitLeeLongton(c), 2));
    text += QStringLiteral(" С законами такта (ρ = %1, c_a² = 1 − a = %2, c_s² = %3): Аллен–Каннин Lq ≈ %4, "
                           "Уитт (1993) Lq ≈ %5.")
                .arg(Number(Utilisation(t), 3), Number(t.arrivalScv, 3), Number(t.serviceScv, 4),
                     Number(WaitAllenCunneen(t) * t.arrivalRate, 3), Number(WaitWhitt(t) * t.arrivalRate, 3));
    if (!theory.sameAbServers) {
        text += QStringLiteral(" Каналы различны (t2 ≠ t3): формулы для одинаковых каналов взяты с их "
                               "средней пропускной способностью "
                               "и тем грубее, чем больше разница.");
    }
    return text;
}

QString Reserve(const TickTheory& theory) {
    QString text = QStringLiteral("Резерв: строка «вероятность подключ резерв.» — не вероятность. Это сумма "
                                  "резервных длительностей, "
                                  "разыгранных за прогон при каждом подключении резерва к BC1 или BC2, "
                                  "делённая на модельное время, × 100 %. "
                                  "Через резерв могут идти оба канала сразу, поэтому показатель может "
                                  "превысить 100 % (почти до 200 %). "
                                  "Загрузка этапа BC (поток с этапа AB на пропускную способность BC1 и BC2 "
                                  "вместе): без резерва %1, "
                                  "через резерв %2.")
                       .arg(Number(theory.bcLoadNormal, 3), Number(theory.bcLoadReserve, 3));
    if (theory.bcLoadReserve >= 1) {
        text += QStringLiteral(" Внимание: загрузка через резерв не меньше 1 — как только включается резерв, "
                               "накопитель B переполняется.");
    }
    text += QStringLiteral(
        " Этап BC, доля резерва и очередь B даёт только моделирование: режим меняется по B1 + B2 ≥ P, "
        "а пакеты в B приходят с этапа AB не пуассоновским потоком.");
    return text;
}

QString WarmUp(const TheoryInput& input, const TickTheory& theory) {
    const double length = ArrivalOffset + input.packetTotal * theory.gap.mean;
    const QString head =
        QStringLiteral("Прогон начинается с пустых накопителей, и первый пакет приходит не раньше 53-го "
                       "такта: первые 52 такта "
                       "очередь пуста. Прогон из %1 пакетов длится около 52 + %1 × %2 ≈ %3 тактов")
            .arg(QString::number(input.packetTotal), Number(theory.gap.mean, 2),
                 Number(std::round(length), 0));
    if (!theory.abStable()) {
        return head + QStringLiteral(". При ρ ≥ 1 установившейся очереди нет: очередь A растёт весь прогон, "
                                     "и её среднее за прогон "
                                     "тем больше, чем больше пакетов в прогоне.");
    }
    return head +
           QStringLiteral(
               ", и часть его — разгон от пустой очереди. Поэтому средняя очередь A короткого прогона ниже "
               "установившейся и зависит от его длины, а теория говорит об установившемся режиме.");
}

} // namespace

QStringList TheoryAccount(const TheoryInput& input) {
    const TickTheory theory = TickTheoryOf(input);
    QStringList lines;
    lines << QStringLiteral("Теория для текущих полей. Время — в тактах модели, такт = 1 мс.");
    lines << Arrivals(input, theory);
    lines << Failures(input, theory);
    lines << Service(input, theory, IndexAB1, input.t2);
    if (!theory.sameAbServers) {
        lines << Service(input, theory, IndexAB2, input.t3);
    }
    lines << Load(theory);
    lines << Saturation(theory);
    lines << QueueA(theory);
    lines << Reserve(theory);
    lines << WarmUp(input, theory);
    return lines;
}

} // namespace packetsim
