#include "journal/EventText.h"

#include "model/Links.h"
#include "text/NumberText.h"

namespace packetsim {

namespace {

QString Number(std::uint32_t value) {
    return IntegerText(value);
}

// Where a link takes its packets from.
QString SourceText(Link link) {
    switch (BindingOf(link).from) {
    case Place::QueueA:
        return QStringLiteral("из накопителя A (там осталось %1)");
    case Place::QueueB1:
        return QStringLiteral("из очереди B1 (там осталось %1)");
    case Place::QueueB2:
        return QStringLiteral("из очереди B2 (там осталось %1)");
    case Place::OutputC:
        break;
    }
    return {};
}

QString ArrivalText(const TickEvent& event, const LocaleFormats& formats) {
    const QString next =
        event.extra == 0
            ? QStringLiteral("больше пакетов не будет")
            : QStringLiteral("следующий придёт через %1 мс").arg(MillisecondsText(event.duration, formats));
    return QStringLiteral("Пакет пришёл в накопитель A (очередь A: %1); %2").arg(Number(event.count), next);
}

QString DoneText(const TickEvent& event, const LocaleFormats& formats) {
    const QString took = MillisecondsText(event.duration, formats);
    const Place target = BindingOf(event.link).to;
    if (target == Place::OutputC) {
        return QStringLiteral("%1 доставил пакет на выход C за %2 мс (доставлено %3 из %4)")
            .arg(LinkName(event.link), took, Number(event.count), Number(event.extra));
    }
    return QStringLiteral("%1 передал пакет в накопитель B за %2 мс (очередь %3: %4, всего в B: %5)")
        .arg(LinkName(event.link), took,
             target == Place::QueueB1 ? QStringLiteral("B1") : QStringLiteral("B2"), Number(event.count),
             Number(event.extra));
}

} // namespace

QString LinkName(Link link) {
    switch (link) {
    case Link::AB1:
        return QStringLiteral("AB1");
    case Link::AB2:
        return QStringLiteral("AB2");
    case Link::BC1:
        return QStringLiteral("BC1");
    case Link::BC2:
        return QStringLiteral("BC2");
    }
    return {};
}

QString MillisecondsText(long double value, const LocaleFormats& formats) {
    QString text = FixedText(value, 0);
    // FixedText puts a point before the decimals, so the regional separator is swapped in
    // afterwards.
    text.replace(u'.', formats.decimalSeparator);
    return text;
}

QString TickHeading(std::uint32_t tick) {
    return QStringLiteral("Такт %1").arg(Number(tick));
}

QString EventText(const TickEvent& event, const LocaleFormats& formats) {
    switch (event.kind) {
    case TickEventKind::Arrival:
        return ArrivalText(event, formats);
    case TickEventKind::TransferStarted:
        return QStringLiteral("%1 начал передачу пакета %2, она займёт %3 мс")
            .arg(LinkName(event.link), SourceText(event.link).arg(Number(event.count)),
                 MillisecondsText(event.duration, formats));
    case TickEventKind::TransferDone:
        return DoneText(event, formats);
    case TickEventKind::TransferFailed:
        return QStringLiteral(
                   "%1: сбой передачи (%2 мс), тот же пакет передаётся заново, повтор займёт %3 мс")
            .arg(LinkName(event.link), MillisecondsText(event.duration, formats),
                 MillisecondsText(event.nextDuration, formats));
    case TickEventKind::ReserveEngaged:
        return QStringLiteral("Резервный путь для %1: пакетов в накопителе B %2 при пороге %3, "
                              "следующая передача займёт %4 мс")
            .arg(LinkName(event.link), Number(event.count), Number(event.extra),
                 MillisecondsText(event.duration, formats));
    case TickEventKind::RunFinished:
        return QStringLiteral("Все пакеты (%1) на выходе C: конец прогона, отчёт записан")
            .arg(Number(event.count));
    case TickEventKind::HistoryForked:
        return QStringLiteral(
            "Сбои переключены в прошлом: прогон пошёл по-новому, прежнее продолжение отброшено");
    }
    return {};
}

} // namespace packetsim
