#include "batch/OutputWriter.h"
#include "experiments/NumberFormat.h"

namespace packetsim {

namespace {

std::string JsonParameters(const BatchOptions& options) {
    std::string parameters;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const auto& field = ParameterSpecs()[i];
        const double value = options.values[i];
        // The trailing comma needs no special case because "failures" follows the last parameter.
        // Counts are held as doubles and cast back, so 100000 is not written as 1e+05.
        parameters += JsonString(field.option) + ":" +
                      (field.kind == ParameterKind::Count ? JsonNumber(static_cast<std::uint64_t>(value))
                                                          : JsonNumber(value)) +
                      ",";
    }
    return parameters + "\"failures\":" + (options.parameters.failures ? "true" : "false");
}

std::string JsonAxes(const BatchOptions& options) {
    std::string axes;
    for (const auto& axis : options.vary) {
        std::string values;
        for (const QString& value : axis.values) {
            // Values stay texts: an axis with 5 and 10 gives "5","10", with a comma only before
            // the second.
            values += (values.empty() ? "" : ",") + JsonString(value);
        }
        // The std::string starts the chain, since two character literals cannot be joined with +.
        axes += std::string(axes.empty() ? "" : ",") + "{\"name\":" + JsonString(axis.name) +
                ",\"values\":[" + values + "]}";
    }
    return "[" + axes + "]";
}

} // namespace

std::string ManifestJson(const BatchContext& context, std::uint64_t runsDone, bool interrupted) {
    const auto& options = context.options;
    return "{\"program\":\"packetsim-batch\",\"version\":\"" PACKETSIM_VERSION "\",\"parameters\":{" +
           JsonParameters(options) + "},\"vary\":" + JsonAxes(options) +
           ",\"points\":" + JsonNumber(std::uint64_t{options.points.size()}) +
           ",\"seed\":" + JsonNumber(context.seed) + ",\"firstRun\":" + JsonNumber(options.firstRun) +
           ",\"runs\":" + JsonNumber(options.runs) + ",\"runsDone\":" + JsonNumber(runsDone) +
           ",\"interrupted\":" + (interrupted ? "true" : "false") +
           ",\"maxTicks\":" + JsonNumber(options.maxTicks) +
           ",\"streams\":" + (options.separateStreams ? "\"separate\"" : "\"single\"") +
           ",\"commonRandomNumbers\":" +
           (options.separateStreams
                ? "\"run k of every point draws each kind from its own stream, derived from "
                  "seed + k\""
                : "\"run k of every point draws from the stream seeded seed + k\"") +
           ",\"command\":" + JsonString(RepeatCommand(options, context.seed)) + "}\n";
}

} // namespace packetsim
