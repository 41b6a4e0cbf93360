// Any text as a student's report file, after the RTF or plain-text reader:
// its series' tables found and each given a verdict, never a crash or a
// hang. With no variant known, no series is run again: the scan and the
// provenance are what is tried here.
#include "course/TableCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const packetsim::VariantsById none;
    for (const packetsim::FoundTable& table : packetsim::FindTables(packetsim::TextLines(text))) {
        if (static_cast<qsizetype>(table.rows.size()) > packetsim::MaxTableRows) {
            std::abort();
        }
        const packetsim::TableVerdict verdict = packetsim::CheckTable(table, none, std::nullopt, 1);
        if (verdict.verdict == packetsim::Verdict::Genuine || verdict.reason.isEmpty() || verdict.result) {
            std::abort();
        }
    }
    return 0;
}
