#include "batch/Figures.h"
#include "batch/NumberFormat.h"
#include "batch/OutputWriter.h"

namespace packetsim {

namespace {

template <typename T, std::size_t N> std::string JsonArray(const std::array<T, N>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) {
        out += (i ? "," : "") + JsonNumber(values[i]);
    }
    return out + "]";
}

std::array<std::uint64_t, 4> Widen(const std::array<std::uint32_t, 4>& values) {
    return {values[0], values[1], values[2], values[3]};
}

std::string JsonSeries(const RunResult& r) {
    if (!r.series) {
        return "null";
    }
    std::string out = "[";
    for (std::size_t k = 0; k < r.series->size(); ++k) {
        const auto& s = (*r.series)[k];
        out += (k ? "," : "") + std::string("{\"name\":\"t") + std::to_string(k + 1) +
               "\",\"count\":" + JsonNumber(std::uint64_t{s.count}) + ",\"mean\":" + JsonNumber(s.mean) +
               ",\"std\":" + JsonNumber(s.std) + "}";
    }
    return out + "]";
}

std::string JsonError(const RunResult& r) {
    if (!r.error) {
        return "null";
    }
    return "{\"kind\":" + JsonString(r.error->kind) + ",\"message\":" + JsonString(r.error->message) +
           ",\"modelTime\":" + JsonNumber(std::uint64_t{r.error->modelTime}) + "}";
}

std::string JsonManifest(const BatchContext& context) {
    const auto& options = context.options;
    std::string parameters;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const auto& field = ParameterSpecs()[i];
        const double value = options.values[i];
        parameters += JsonString(field.option) + ":" +
                      (field.kind == ParameterKind::Count ? JsonNumber(static_cast<std::uint64_t>(value))
                                                          : JsonNumber(value)) +
                      ",";
    }
    parameters += std::string("\"failures\":") + (options.parameters.failures ? "true" : "false");
    return "{\"program\":\"packetsim-batch\",\"parameters\":{" + parameters +
           "},\"seed\":" + JsonNumber(context.seed) + ",\"runs\":" + JsonNumber(options.runs) +
           ",\"maxTicks\":" + JsonNumber(options.maxTicks) +
           ",\"command\":" + JsonString(RepeatCommand(options, context.seed)) + "}";
}

std::string JsonFigure(const FigureSummary& figure) {
    const std::string interval =
        figure.ci95 ? "[" + JsonNumber(figure.ci95->first) + "," + JsonNumber(figure.ci95->second) + "]"
                    : "null";
    return "{\"mean\":" + JsonNumber(figure.mean) + ",\"std\":" + JsonNumber(figure.std) +
           ",\"ci95\":" + interval + "}";
}

class JsonWriter final : public OutputWriter {
  public:
    std::string header(const BatchContext&) const override { return {}; }

    std::string run(const RunResult& r) const override {
        return "{\"run\":" + JsonNumber(r.run) + ",\"seed\":" + JsonNumber(r.seed) +
               ",\"modelTime\":" + JsonNumber(std::uint64_t{r.modelTime}) +
               ",\"delivered\":" + JsonNumber(std::uint64_t{r.delivered}) +
               ",\"queueSumA\":" + JsonNumber(r.queueSumA) + ",\"queueSumB\":" + JsonNumber(r.queueSumB) +
               ",\"transfers\":" + JsonArray(Widen(r.transfers)) +
               ",\"failTicks\":" + JsonArray(Widen(r.failTicks)) +
               ",\"reserveTime\":" + JsonNumber(r.reserveTime) +
               ",\"reservePercent\":" + JsonNumber(r.reservePercent) +
               ",\"meanQueueA\":" + JsonNumber(r.meanQueueA) + ",\"meanQueueB\":" + JsonNumber(r.meanQueueB) +
               ",\"series\":" + JsonSeries(r) + ",\"utilisation\":" + JsonArray(r.utilisation) +
               ",\"maxQueueA\":" + JsonNumber(r.maxQueueA) + ",\"maxQueueB\":" + JsonNumber(r.maxQueueB) +
               ",\"error\":" + JsonError(r) + "}\n";
    }

    std::string summary(const BatchContext& context, const BatchSummary& summary) const override {
        std::string figures;
        const auto summaries = summary.figures();
        for (std::size_t i = 0; i < summaries.size(); ++i) {
            figures += (i ? "," : "") + JsonString(Figures()[i].name) + ":" + JsonFigure(summaries[i]);
        }
        return "{\"summary\":true,\"runs\":" + JsonNumber(summary.runs()) +
               ",\"finished\":" + JsonNumber(summary.finished()) +
               ",\"failed\":" + JsonNumber(summary.failed()) + ",\"manifest\":" + JsonManifest(context) +
               ",\"figures\":{" + figures + "}}\n";
    }
};

} // namespace

std::unique_ptr<OutputWriter> MakeJsonWriter() {
    return std::make_unique<JsonWriter>();
}

} // namespace packetsim
