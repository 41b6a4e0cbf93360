#include "batch/OutputWriter.h"
#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"

namespace packetsim {

namespace {

template <typename T, std::size_t N> std::string JsonArray(const std::array<T, N>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) {
        out += (i ? "," : "") + JsonNumber(values[i]);
    }
    return out + "]";
}

// Widens to the type in which the other counts are passed to JsonNumber; the braces compile only
// because no value can be lost.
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
               "\",\"count\":" + JsonNumber(std::uint64_t{s.count}) +
               ",\"mean\":" + (s.hasMean() ? JsonNumber(s.mean) : std::string("null")) +
               ",\"std\":" + (s.hasStd() ? JsonNumber(s.std) : std::string("null")) + "}";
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

// A cell of the CSV tables as a JSON value: numbers and booleans are already
// JSON, an empty cell (no value) is null.
std::string JsonCell(const std::string& cell) {
    return cell.empty() ? std::string("null") : cell;
}

// Each member starts with a comma, so the result must follow another member, here seed. The cells
// go in unquoted and must already be valid JSON values, in the order of the parameter columns.
std::string JsonParameters(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out += "," + JsonString(ParameterColumns()[i]) + ":" + cells[i];
    }
    return out;
}

class JsonWriter final : public OutputWriter {
  public:
    using OutputWriter::OutputWriter;

    // The keys are repeated in every object, so no header line is needed.
    std::string header(const BatchContext&) const override { return {}; }

    std::string run(const RunResult& r) const override {
        return "{\"run\":" + JsonNumber(r.run) + ",\"seed\":" + JsonNumber(r.seed) +
               JsonParameters(cells(r)) + ",\"modelTime\":" + JsonNumber(std::uint64_t{r.modelTime}) +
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

    // One object per point with the keys of the CSV summary's columns.
    std::string summary(const SummaryTable& table) const override {
        const auto columns = SummaryColumns(table);
        std::string text;
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            const auto cells = SummaryCells(table, row);
            std::string line;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // A theory's kind is the one word among the numbers.
                const bool word = columns[i].ends_with(".theoryKind");
                line += (i ? "," : "") + JsonString(columns[i]) + ":" +
                        (word ? JsonString(cells[i]) : JsonCell(cells[i]));
            }
            text += "{" + line + "}\n";
        }
        return text;
    }
};

} // namespace

std::unique_ptr<OutputWriter> MakeJsonWriter(PointColumns points) {
    return std::make_unique<JsonWriter>(std::move(points));
}

} // namespace packetsim
