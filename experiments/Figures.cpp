#include "experiments/Figures.h"

#include <limits>

namespace packetsim {

namespace {

void AddScalars(std::vector<Figure>& figures) {
    // Widened to 64 bits so that the value is stored as the variant's count and not as a real
    // number.
    figures.push_back(
        {"modelTime", [](const RunResult& r) { return FigureValue(std::uint64_t{r.modelTime}); }});
    figures.push_back(
        {"delivered", [](const RunResult& r) { return FigureValue(std::uint64_t{r.delivered}); }});
    figures.push_back({"queueSumA", [](const RunResult& r) { return FigureValue(r.queueSumA); }});
    figures.push_back({"queueSumB", [](const RunResult& r) { return FigureValue(r.queueSumB); }});
    figures.push_back({"reserveTime", [](const RunResult& r) { return FigureValue(r.reserveTime); }});
    figures.push_back({"reservePercent", [](const RunResult& r) { return FigureValue(r.reservePercent); }});
    figures.push_back({"meanQueueA", [](const RunResult& r) { return FigureValue(r.meanQueueA); }});
    figures.push_back({"meanQueueB", [](const RunResult& r) { return FigureValue(r.meanQueueB); }});
}

void AddPerLink(std::vector<Figure>& figures, const std::string& prefix,
                const std::function<FigureValue(const RunResult&, std::size_t)>& value) {
    for (std::size_t link = 0; link < 4; ++link) {
        // The reader and the link are captured by copy, because the stored function outlives both
        // this loop and the argument.
        figures.push_back(
            {prefix + LinkNames[link], [value, link](const RunResult& r) { return value(r, link); }});
    }
}

// A series' mean is undefined without values and its deviation below two:
// the report writes 0 for them, but a summary over runs must leave such a run
// out rather than average a 0 that was never measured.
void AddSeries(std::vector<Figure>& figures) {
    for (std::size_t k = 0; k < 6; ++k) {
        // Appended, not "t" + std::to_string(...): GCC 12 at -O3 warns falsely
        // (-Wrestrict) of the operator+ that inserts before a temporary.
        std::string name = "t";
        name += std::to_string(k + 1);
        figures.push_back({name + ".count", [k](const RunResult& r) {
                               return r.series ? FigureValue(std::uint64_t{(*r.series)[k].count})
                                               : FigureValue();
                           }});
        figures.push_back({name + ".mean", [k](const RunResult& r) {
                               return r.series && (*r.series)[k].hasMean() ? FigureValue((*r.series)[k].mean)
                                                                           : FigureValue();
                           }});
        figures.push_back({name + ".std", [k](const RunResult& r) {
                               return r.series && (*r.series)[k].hasStd() ? FigureValue((*r.series)[k].std)
                                                                          : FigureValue();
                           }});
    }
}

// Eight scalars take indices 0 to 7, transfers 8 to 11, failTicks 12 to 15, the series 16 to 33,
// utilisation 34 to 37 and the two maxima 38 and 39. Inserting a figure shifts all those after it,
// so append new ones unless the order is meant to change.
std::vector<Figure> MakeFigures() {
    std::vector<Figure> figures;
    AddScalars(figures);
    AddPerLink(figures, "transfers", [](const RunResult& r, std::size_t link) {
        return FigureValue(std::uint64_t{r.transfers[link]});
    });
    AddPerLink(figures, "failTicks", [](const RunResult& r, std::size_t link) {
        return FigureValue(std::uint64_t{r.failTicks[link]});
    });
    AddSeries(figures);
    AddPerLink(figures, "utilisation",
               [](const RunResult& r, std::size_t link) { return FigureValue(r.utilisation[link]); });
    figures.push_back({"maxQueueA", [](const RunResult& r) { return FigureValue(r.maxQueueA); }});
    figures.push_back({"maxQueueB", [](const RunResult& r) { return FigureValue(r.maxQueueB); }});
    return figures;
}

} // namespace

const std::vector<Figure>& Figures() {
    // Created on the first call and kept until exit, so references to it stay valid between calls.
    static const std::vector<Figure> figures = MakeFigures();
    return figures;
}

double FigureReal(const FigureValue& value) {
    // get_if gives null when another alternative is held, so the tests fall through to NaN for an
    // absent value. Counts above 2^53 may be rounded.
    if (const auto* whole = std::get_if<std::uint64_t>(&value)) {
        return static_cast<double>(*whole);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace packetsim
