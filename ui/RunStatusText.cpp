/*
 * Formats the seed and the last run's place in the stream for display, and parses a seed given as
 * text.
 */
#include "ui/RunStatusText.h"

#include <charconv>
#include <string>

namespace packetsim {

QString RunStatusText(const RunStreams& streams) {
    QString text = QStringLiteral("Зерно потока: %1").arg(streams.seed());
    if (const auto& run = streams.lastRun()) {
        text += QStringLiteral("  ·  %1 %2  ·  чисел потока до него: %3")
                    .arg(streams.replaying() ? QStringLiteral("Повтор прогона") : QStringLiteral("Прогон"))
                    .arg(run->number)
                    .arg(run->drawnBefore);
    }
    return text;
}

std::optional<std::uint64_t> ParseSeedText(const QString& text) {
    const std::string digits = text.toStdString();
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars takes no sign or leading space and stops at the first non-digit, so 12x fails on
    // stop != end, while an empty text or 2^64 fails on error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace packetsim
