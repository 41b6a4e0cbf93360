// Any text as the provenance line of a report: a provenance that, written
// again, reads back the same and is written the same; or no provenance and
// a reason. Never a crash or a hang.
#include "course/Provenance.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const packetsim::ProvenanceReading reading = packetsim::ReadProvenanceLine(line);
    if (!reading.provenance) {
        if (reading.reason.isEmpty()) {
            std::abort();
        }
        return 0;
    }
    const QString again = packetsim::ProvenanceLine(*reading.provenance);
    const packetsim::ProvenanceReading reread = packetsim::ReadProvenanceLine(again);
    if (!reread.provenance || !(*reread.provenance == *reading.provenance) ||
        packetsim::ProvenanceLine(*reread.provenance) != again || !packetsim::IsProvenanceLine(line)) {
        std::abort();
    }
    return 0;
}
