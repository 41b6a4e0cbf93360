#include "batch/OutputWriter.h"

namespace packetsim {

std::unique_ptr<OutputWriter> MakeWriter(OutputFormat format) {
    switch (format) {
    case OutputFormat::Csv:
        return MakeCsvWriter();
    case OutputFormat::Json:
        return MakeJsonWriter();
    case OutputFormat::Text:
        break;
    }
    return MakeTextWriter();
}

} // namespace packetsim
