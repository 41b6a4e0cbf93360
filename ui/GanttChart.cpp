#include "ui/GanttChart.h"

#include "charts/LineStyle.h"
#include "model/Links.h"
#include "text/NumberText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace packetsim {

namespace {

constexpr double LeftMargin = 64;
constexpr double RightMargin = 12;
constexpr double TopMargin = 22;
constexpr double RowHeight = 30;
constexpr double StripHeight = 44;
constexpr int QueueStrips = 4;
constexpr double BottomMargin = 8;

const char* const LinkNames[] = {"AB1", "AB2", "BC1", "BC2"};
const char* const StripNames[] = {"A", "B1", "B2", "B1+B2"};

// Okabe–Ito: success blue, failure vermilion with hatching, reserve green
// with crossing, so that none relies on colour alone.
QBrush AttemptBrush(const TransferAttempt& attempt) {
    if (attempt.outcome == AttemptOutcome::Failed) {
        return {QColor::fromRgb(0xD55E00), Qt::BDiagPattern};
    }
    if (attempt.reserve) {
        return {QColor::fromRgb(0x009E73), Qt::DiagCrossPattern};
    }
    if (attempt.outcome == AttemptOutcome::UnderWay) {
        return {QColor::fromRgb(0x56B4E9), Qt::Dense4Pattern};
    }
    return {QColor::fromRgb(0x0072B2), Qt::SolidPattern};
}

QString OutcomeText(const TransferAttempt& attempt) {
    switch (attempt.outcome) {
    case AttemptOutcome::Succeeded:
        return attempt.reserve ? QStringLiteral("успешно, по резервному пути") : QStringLiteral("успешно");
    case AttemptOutcome::Failed:
        return QStringLiteral("сбой, передаётся заново");
    case AttemptOutcome::UnderWay:
        break;
    }
    return attempt.reserve ? QStringLiteral("идёт, по резервному пути") : QStringLiteral("идёт");
}

QString Milliseconds(double value) {
    QString text = FixedText(value, 0);
    text.replace(u'.', u',');
    return text;
}

} // namespace

GanttChart::GanttChart(const TransferRecord& record, std::function<std::uint32_t()> now, QWidget* parent)
    : QWidget(parent), record_(record), now_(std::move(now)) {
    setObjectName(QStringLiteral("GanttChart"));
    setAccessibleName(QStringLiteral("Диаграмма Ганта"));
    setAccessibleDescription(
        QStringLiteral("Передачи по каналам и очереди по времени модели. Числа: Ctrl+D. Колесо или + и − "
                       "меняют масштаб, стрелки сдвигают, Home показывает весь прогон"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(
        480, static_cast<int>(TopMargin + 4 * RowHeight + QueueStrips * StripHeight + BottomMargin + 20));
}

double GanttChart::lastTick() const {
    return std::max<double>({static_cast<double>(record_.lastTick()), static_cast<double>(now_()), 1.0});
}

void GanttChart::showAll() {
    followAll_ = true;
    start_ = 0;
    span_ = lastTick() * 1.02 + 1;
    update();
}

void GanttChart::setView(double start, double span) {
    followAll_ = false;
    span_ = std::clamp(span, 5.0, std::max(lastTick() * 4, 10.0));
    start_ = std::clamp(start, -span_ / 2, lastTick());
    update();
}

void GanttChart::highlight(std::uint32_t packet) {
    highlighted_ = packet;
    update();
}

QRectF GanttChart::plotArea() const {
    return {LeftMargin, TopMargin, std::max(width() - LeftMargin - RightMargin, 10.0),
            4 * RowHeight + QueueStrips * StripHeight};
}

double GanttChart::xOf(double tick) const {
    const QRectF area = plotArea();
    return area.left() + (tick - start_) / span_ * area.width();
}

double GanttChart::tickOf(double x) const {
    const QRectF area = plotArea();
    return start_ + (x - area.left()) / area.width() * span_;
}

double GanttChart::attemptEnd(const TransferAttempt& attempt) const {
    if (attempt.outcome != AttemptOutcome::UnderWay) {
        return attempt.end;
    }
    return std::max<double>(attempt.start + attempt.duration, now_());
}

QRectF GanttChart::barOf(std::size_t index) const {
    const TransferAttempt& attempt = record_.attempts()[index];
    const double row = TopMargin + static_cast<int>(attempt.link) * RowHeight;
    const double left = xOf(attempt.start);
    // A bar ends with the tick whose completion test ended it: that tick is the link's too.
    const double right = std::max(xOf(attemptEnd(attempt) + 1), left + 2);
    return {left, row + 4, right - left, RowHeight - 8};
}

std::optional<std::size_t> GanttChart::attemptAt(QPointF point) const {
    const auto& attempts = record_.attempts();
    const double tick = tickOf(point.x());
    // Attempts are in order of start; a link's attempts do not overlap, and
    // none lasts longer than the run, so look back from the first later start.
    auto it = std::upper_bound(attempts.begin(), attempts.end(), tick,
                               [](double t, const TransferAttempt& a) { return t < a.start; });
    for (int looked = 0; it != attempts.begin() && looked < 64; ++looked) {
        --it;
        const auto index = static_cast<std::size_t>(it - attempts.begin());
        if (barOf(index).adjusted(-1, 0, 1, 0).contains(point)) {
            return index;
        }
    }
    return std::nullopt;
}

QString GanttChart::attemptText(std::size_t index) const {
    const TransferAttempt& a = record_.attempts()[index];
    const QString end = a.outcome == AttemptOutcome::UnderWay ? QStringLiteral("…") : QString::number(a.end);
    return QStringLiteral("%1, пакет %2: такты %3–%4, %5 мс, %6")
        .arg(QLatin1String(LinkNames[static_cast<int>(a.link)]))
        .arg(a.packet)
        .arg(a.start)
        .arg(end, Milliseconds(a.duration), OutcomeText(a));
}

QString GanttChart::numbersText() const {
    QStringList lines;
    lines << QStringLiteral(
        "Пакеты пронумерованы по приходу и прослежены по порядку очередей (первым пришёл — "
        "первым ушёл).");
    lines << QStringLiteral("Попыток передачи: %1; порог P: %2; время модели: %3 мс")
                 .arg(record_.attempts().size())
                 .arg(record_.capacityP())
                 .arg(now_());
    for (std::size_t i = 0; i < record_.attempts().size(); ++i) {
        lines << attemptText(i);
    }
    lines << QStringLiteral("Очереди (такт: A, B1, B2, B1+B2):");
    for (const QueueLengths& q : record_.queues()) {
        lines << QStringLiteral("%1: %2, %3, %4, %5")
                     .arg(q.tick)
                     .arg(q.queueA)
                     .arg(q.queueB1)
                     .arg(q.queueB2)
                     .arg(std::uint64_t{q.queueB1} + q.queueB2);
    }
    return lines.join(u'\n');
}

void GanttChart::paintEvent(QPaintEvent* /*event*/) {
    if (followAll_) {
        start_ = 0;
        span_ = lastTick() * 1.02 + 1;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRectF area = plotArea();
    painter.setPen(palette().color(QPalette::Text));
    for (int l = 0; l < LinkCount; ++l) {
        const QRectF label(0, TopMargin + l * RowHeight, LeftMargin - 6, RowHeight);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QLatin1String(LinkNames[l]));
        painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
        painter.drawLine(QPointF(area.left(), label.bottom()), QPointF(area.right(), label.bottom()));
        painter.setPen(palette().color(QPalette::Text));
    }
    for (int q = 0; q < QueueStrips; ++q) {
        const QRectF label(0, TopMargin + 4 * RowHeight + q * StripHeight, LeftMargin - 6, StripHeight);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("очередь %1").arg(QLatin1String(StripNames[q])).replace(u' ', u'\n'));
    }
    painter.save();
    painter.setClipRect(area);
    paintQueues(painter, area);
    paintBars(painter, area);
    paintWay(painter, area);
    // Now.
    const double now = xOf(now_() + 0.5);
    painter.setPen(QPen(QColor::fromRgb(0xCC79A7), 2));
    painter.drawLine(QPointF(now, area.top()), QPointF(now, area.bottom()));
    painter.restore();
    paintAxis(painter, area);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void GanttChart::paintBars(QPainter& painter, const QRectF& area) const {
    const auto& attempts = record_.attempts();
    const double from = tickOf(area.left());
    const double to = tickOf(area.right());
    // The first attempt that can reach into view: none outlasts its link's next start.
    auto first = std::lower_bound(attempts.begin(), attempts.end(), from - 100000.0,
                                  [](const TransferAttempt& a, double t) { return a.start < t; });
    for (auto it = first; it != attempts.end() && it->start <= to; ++it) {
        if (attemptEnd(*it) + 1 < from) {
            continue;
        }
        const auto index = static_cast<std::size_t>(it - attempts.begin());
        const QRectF bar = barOf(index);
        const bool mine = highlighted_ != 0 && it->packet == highlighted_;
        const QBrush brush = AttemptBrush(*it);
        painter.fillRect(bar, palette().color(QPalette::Base));
        painter.fillRect(bar, brush);
        painter.setPen(
            QPen(mine ? palette().color(QPalette::Text) : brush.color().darker(140), mine ? 2.5 : 0.8));
        painter.drawRect(bar);
        if (bar.width() > 22) {
            painter.setPen(brush.style() == Qt::SolidPattern ? Qt::white : palette().color(QPalette::Text));
            painter.drawText(bar, Qt::AlignCenter, QString::number(it->packet));
        }
    }
    if (highlighted_ != 0) {
        painter.setPen(Qt::NoPen);
    }
}

void GanttChart::paintQueues(QPainter& painter, const QRectF& area) const {
    const auto& queues = record_.queues();
    if (queues.empty()) {
        return;
    }
    // Each strip on its own scale, B1 + B2's reaching P at least.
    std::array<std::uint64_t, QueueStrips> most = {1, 1, 1, std::max<std::uint64_t>(record_.capacityP(), 1)};
    for (const QueueLengths& q : queues) {
        const std::uint64_t values[] = {q.queueA, q.queueB1, q.queueB2, std::uint64_t{q.queueB1} + q.queueB2};
        for (std::size_t k = 0; k < most.size(); ++k) {
            most[k] = std::max(most[k], values[k]);
        }
    }
    const double end = lastTick() + 1;
    for (int strip = 0; strip < QueueStrips; ++strip) {
        const auto scale = static_cast<double>(most[static_cast<std::size_t>(strip)]);
        const double bottom = area.top() + 4 * RowHeight + (strip + 1) * StripHeight - 3;
        const double height = StripHeight - 8;
        // A pixel column shows the longest queue within it: a long run draws
        // as many columns as the chart is wide, not a step per change.
        const auto value = [strip](const QueueLengths& q) {
            const std::uint64_t values[] = {q.queueA, q.queueB1, q.queueB2,
                                            std::uint64_t{q.queueB1} + q.queueB2};
            return values[strip];
        };
        const auto columns = static_cast<std::size_t>(std::ceil(area.width())) + 1;
        std::vector<std::uint64_t> column(columns, 0);
        std::vector<bool> drawn(columns, false);
        const double from = tickOf(area.left());
        auto it = std::upper_bound(queues.begin(), queues.end(), from,
                                   [](double t, const QueueLengths& q) { return t < q.tick; });
        if (it != queues.begin()) {
            --it;
        }
        for (; it != queues.end(); ++it) {
            const double next = it + 1 != queues.end() ? (it + 1)->tick : end;
            const double left = std::max(xOf(it->tick) - area.left(), 0.0);
            const double right = std::min(xOf(next) - area.left(), area.width());
            if (left > area.width()) {
                break;
            }
            const auto first = static_cast<std::size_t>(left);
            const auto last = std::max(first, static_cast<std::size_t>(std::max(right - 1e-9, 0.0)));
            for (std::size_t c = first; c <= last && c < columns; ++c) {
                column[c] = drawn[c] ? std::max(column[c], value(*it)) : value(*it);
                drawn[c] = true;
            }
        }
        QPainterPath path;
        bool open = false;
        for (std::size_t c = 0; c < columns; ++c) {
            const double x = area.left() + static_cast<double>(c);
            if (!drawn[c]) {
                if (open) {
                    path.lineTo(x, bottom);
                    path.closeSubpath();
                    open = false;
                }
                continue;
            }
            const double y = bottom - static_cast<double>(column[c]) / scale * height;
            if (!open) {
                path.moveTo(x, bottom);
                open = true;
            }
            path.lineTo(x, y);
            path.lineTo(x + 1, y);
        }
        if (open) {
            path.lineTo(area.left() + static_cast<double>(columns), bottom);
            path.closeSubpath();
        }
        painter.setPen(QPen(LineColour(static_cast<std::size_t>(strip)), 1));
        QColor fill = LineColour(static_cast<std::size_t>(strip));
        fill.setAlpha(70);
        painter.setBrush(fill);
        painter.drawPath(path);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(area.right() - 90, bottom - height - 2, 86, 14),
                         Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("до %1").arg(most[static_cast<std::size_t>(strip)]));
        painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
        painter.drawLine(QPointF(area.left(), bottom + 3), QPointF(area.right(), bottom + 3));
        if (strip == 3) {
            const double y = bottom - static_cast<double>(record_.capacityP()) / scale * height;

            painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            painter.drawText(QPointF(area.left() + 4, y - 2),
                             QStringLiteral("P = %1").arg(record_.capacityP()));
        }
    }
}

// The highlighted packet's waits: a thick line in the strip of the queue it
// waited in, from its arrival or the end of its AB transfer to its next start.
void GanttChart::paintWay(QPainter& painter, const QRectF& area) const {
    if (highlighted_ == 0 || highlighted_ > record_.packets().size()) {
        return;
    }
    const PacketWay& way = record_.packets()[highlighted_ - 1];
    const auto waitLine = [&](int strip, double from, double to) {
        const double y = area.top() + 4 * RowHeight + strip * StripHeight + 6;
        painter.setPen(QPen(palette().color(QPalette::Text), 4, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(xOf(from), y), QPointF(std::max(xOf(to), xOf(from) + 3), y));
    };
    double waitingSince = way.arrival;
    int strip = 0;
    for (std::size_t index : way.attempts) {
        const TransferAttempt& a = record_.attempts()[index];
        if (waitingSince >= 0) {
            waitLine(strip, waitingSince, a.start);
            waitingSince = -1;
        }
        const QRectF bar = barOf(index);
        painter.setPen(QPen(palette().color(QPalette::Text), 1.5, Qt::DotLine));
        painter.drawLine(QPointF(bar.center().x(), bar.bottom()),
                         QPointF(bar.center().x(), area.top() + 4 * RowHeight));
        if (a.outcome == AttemptOutcome::Succeeded && BindingOf(a.link).to != Place::OutputC) {
            waitingSince = a.end;
            strip = a.link == Link::AB1 ? 1 : 2;
        }
    }
    if (waitingSince >= 0) {
        waitLine(strip, waitingSince, now_());
    }
}

void GanttChart::paintAxis(QPainter& painter, const QRectF& area) const {
    painter.setPen(palette().color(QPalette::Text));
    const double raw = span_ / 8;
    const double power = std::pow(10.0, std::floor(std::log10(std::max(raw, 1.0))));
    double step = power;
    for (const double k : {1.0, 2.0, 5.0, 10.0}) {
        if (power * k >= raw) {
            step = power * k;
            break;
        }
    }
    // Counted in whole steps: a sum of steps would drift off the round numbers.
    const auto first = static_cast<long long>(std::ceil(start_ / step));
    const auto last = static_cast<long long>(std::floor((start_ + span_) / step));
    for (long long k = first; k <= last; ++k) {
        const double t = static_cast<double>(k) * step;
        const double x = xOf(t);
        painter.drawLine(QPointF(x, area.top() - 4), QPointF(x, area.top()));
        painter.drawText(QRectF(x - 40, 2, 80, TopMargin - 6), Qt::AlignCenter,
                         QStringLiteral("%1").arg(static_cast<qlonglong>(t)));
    }
    painter.drawText(QRectF(0, 2, LeftMargin - 6, TopMargin - 6), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("мс"));
}

void GanttChart::zoom(double factor, double aroundX) {
    const double around = tickOf(aroundX);
    const double span = span_ * factor;
    setView(around - (around - start_) * factor, span);
}

void GanttChart::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    zoom(std::pow(0.8, steps), event->position().x());
    event->accept();
}

void GanttChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position();
        dragStart_ = start_;
        dragged_ = false;
    }
}

void GanttChart::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        const double dx = event->position().x() - dragFrom_->x();
        if (std::abs(dx) > 3 || dragged_) {
            dragged_ = true;
            setView(dragStart_ - dx / plotArea().width() * span_, span_);
        }
        return;
    }
    if (const auto attempt = attemptAt(event->position())) {
        QToolTip::showText(event->globalPosition().toPoint(), attemptText(*attempt), this);
    } else {
        QToolTip::hideText();
    }
}

void GanttChart::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = dragFrom_ && !dragged_;
    dragFrom_.reset();
    if (!click || event->button() != Qt::LeftButton) {
        return;
    }
    if (const auto attempt = attemptAt(event->position())) {
        const TransferAttempt& a = record_.attempts()[*attempt];
        highlight(a.packet);
        emit tickChosen(a.start);
    } else {
        highlight(0);
    }
}

void GanttChart::keyPressEvent(QKeyEvent* event) {
    const double middle = plotArea().center().x();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(0.8, middle);
        return;
    case Qt::Key_Minus:
        zoom(1.25, middle);
        return;
    case Qt::Key_Left:
        setView(start_ - span_ / 10, span_);
        return;
    case Qt::Key_Right:
        setView(start_ + span_ / 10, span_);
        return;
    case Qt::Key_Home:
        showAll();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace packetsim
