#include "ui/RunStatusText.h"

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

} // namespace packetsim
