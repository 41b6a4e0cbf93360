// Any text as the provenance line of a series' table: a provenance that,
// written again, reads back the same and is written the same; or no
// provenance and a reason. Never a crash or a hang.
#include "course/SeriesProvenance.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const packetsim::SeriesProvenanceReading reading = packetsim::ReadSeriesProvenanceLine(line);
    if (!reading.provenance) {
        if (reading.reason.isEmpty()) {
            std::abort();
        }
        return 0;
    }
    const QString again = packetsim::SeriesProvenanceLine(*reading.provenance);
    const packetsim::SeriesProvenanceReading reread = packetsim::ReadSeriesProvenanceLine(again);
    if (!reread.provenance || !(*reread.provenance == *reading.provenance) ||
        packetsim::SeriesProvenanceLine(*reread.provenance) != again ||
        !packetsim::IsSeriesProvenanceLine(line)) {
        std::abort();
    }
    return 0;
}
