// Any text as a student's report file, after the RTF or plain-text reader:
// its reports found and each given a verdict, never a crash or a hang. With
// no variant known, no run is made again: the scan and the provenance are
// what is tried here.
#include "course/ReportCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const packetsim::VariantsById none;
    for (const packetsim::FoundReport& report : packetsim::FindReports(packetsim::TextLines(text))) {
        if (report.lines.size() > 17) {
            std::abort();
        }
        const packetsim::ReportVerdict verdict = packetsim::CheckReport(report, none, std::nullopt);
        if (verdict.verdict == packetsim::Verdict::Genuine || verdict.reason.isEmpty()) {
            std::abort();
        }
    }
    return 0;
}
