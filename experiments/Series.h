#pragma once
// A series of runs as the window plans it: the parameters of its fields, one
// or two of them varied, some runs per point from one seed. The runs go
// through the sweep engine, the figures of each point into its summary.

#include "experiments/ModelParameters.h"
#include "experiments/SummaryStatistics.h"
#include "experiments/SweepGrid.h"
#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace packetsim {

// A varied parameter: its index in ParameterSpecs(), or FailuresParameter
// for the failures check box, whose values are "on" and "off".
inline constexpr std::size_t FailuresParameter = ParameterCount;

struct SeriesAxis {
    std::size_t parameter = 0;
    SweepAxis axis; // named after the parameter's option, as --vary names it
};

// Reads the values of a parameter as --vary takes them: "1,2,5", "0,05;0,07"
// or "1:5:1". Throws AppError (the window's error for the value that is not
// a number), so the window shows it as it shows every error.
SeriesAxis ReadSeriesAxis(std::size_t parameter, const QString& values);

// A varied value as the window shows it: the failures check box's states in
// words («есть», «нет»), any other value as its text.
QString SeriesValueText(std::size_t parameter, const QString& value);

struct SeriesPlan {
    ModelParameters base;
    LocaleFormats formats; // the decimal separator the field texts use
    QDateTime reportDate;
    std::vector<SeriesAxis> axes; // one or two
    std::uint64_t runsPerPoint = 20;
    std::uint64_t seed = 0; // run k of every point draws from the stream seeded seed + k

    SweepGrid grid() const;
    // The parameters of every point, in the grid's order.
    std::vector<ModelParameters> points() const;
    // The varied values of a point, "Ёмкость P = 5, сбои = off", for headings.
    QString pointLabel(std::size_t point) const;
};

// The parameters of every point are read as the window reads its fields when
// a run starts, so a bad text gives the window's error before any run:
// throws AppError.
void CheckSeriesPlan(const SeriesPlan& plan);

struct SeriesResult {
    std::vector<BatchSummary> points; // one per point of the grid
    std::uint64_t runsDone = 0;       // a prefix of the series: whole points, then part of one
    std::uint64_t runsPlanned = 0;
    bool complete() const { return runsDone == runsPlanned; }
};

struct SeriesControl {
    unsigned jobs = 1;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::uint64_t finished, std::uint64_t total)> progress;
};

// Runs the series on `control.jobs` worker threads; returns when it is done
// or cancelled. Reads no state of the process: neither the model state of the
// window nor its stream.
SeriesResult RunSeries(const SeriesPlan& plan, const SeriesControl& control);

} // namespace packetsim
