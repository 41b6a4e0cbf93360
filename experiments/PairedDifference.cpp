#include "experiments/PairedDifference.h"

#include "experiments/Figures.h"
#include "experiments/RunStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace packetsim {

std::vector<double> RunFigureValues(const RunResult& run) {
    const auto& figures = Figures();
    std::vector<double> values(figures.size(), std::numeric_limits<double>::quiet_NaN());
    if (run.finished()) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            values[i] = FigureReal(figures[i].value(run));
        }
    }
    return values;
}

FigureSummary PairedDifference(const std::vector<double>& reference, const std::vector<double>& other) {
    RunningMoments differences;
    const std::size_t runs = std::min(reference.size(), other.size());
    for (std::size_t k = 0; k < runs; ++k) {
        if (std::isfinite(reference[k]) && std::isfinite(other[k])) {
            differences.add(other[k] - reference[k]);
        }
    }
    return Summarise(differences);
}

std::vector<FigureSummary> PairedDifferences(const PointRuns& reference, const PointRuns& other) {
    const std::size_t figures = Figures().size();
    const std::size_t runs = std::min(reference.size(), other.size());
    std::vector<FigureSummary> summaries;
    summaries.reserve(figures);
    std::vector<double> a(runs);
    std::vector<double> b(runs);
    for (std::size_t figure = 0; figure < figures; ++figure) {
        for (std::size_t k = 0; k < runs; ++k) {
            a[k] = reference[k].at(figure);
            b[k] = other[k].at(figure);
        }
        summaries.push_back(PairedDifference(a, b));
    }
    return summaries;
}

std::vector<FigureSummary> PairedDifferences(const RunStore& store, std::size_t reference,
                                             std::size_t other) {
    std::vector<RunningMoments> differences(Figures().size());
    RunStore::Cursor a(store, reference);
    RunStore::Cursor b(store, other);
    auto first = a.next();
    auto second = b.next();
    for (; first && second; first = a.next(), second = b.next()) {
        const std::vector<double> x = RunFigureValues(*first);
        const std::vector<double> y = RunFigureValues(*second);
        for (std::size_t figure = 0; figure < differences.size(); ++figure) {
            if (std::isfinite(x[figure]) && std::isfinite(y[figure])) {
                differences[figure].add(y[figure] - x[figure]);
            }
        }
    }
    std::vector<FigureSummary> summaries;
    summaries.reserve(differences.size());
    for (const RunningMoments& moments : differences) {
        summaries.push_back(Summarise(moments));
    }
    return summaries;
}

} // namespace packetsim
