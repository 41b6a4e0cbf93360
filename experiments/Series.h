#pragma once
// A series of runs: the points of a sweep, some runs per point from one seed,
// on worker threads, and per point the summary of every figure. The window's
// «Серия прогонов» and packetsim-batch run theirs here, so that a series
// means the same in both.

#include "experiments/ModelParameters.h"
#include "experiments/PointSetting.h"
#include "experiments/PrecisionRule.h"
#include "experiments/RunResult.h"
#include "experiments/SummaryStatistics.h"
#include "experiments/SweepGrid.h"
#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace packetsim {

// What a series runs: run k of every point draws from the stream seeded
// seed + k, for k from firstRun on. With a precision goal, runsPerPoint is
// the least number of runs of a point and each point runs on, by the goal's
// rule (experiments/PrecisionRule.h), up to the goal's maximum; run k is
// still seeded seed + k, so the points keep their common random numbers.
struct SeriesRuns {
    std::vector<PointSetting> points;
    std::uint64_t runsPerPoint = 1;
    std::uint64_t firstRun = 0;
    std::uint64_t seed = 0;
    QDateTime reportDate;
    LocaleFormats formats = LocaleFormats::defaults(); // the separator the texts are read with
    std::uint64_t maxTicks = 0;                        // as ReplicationSettings::maxTicks
    bool keepReport = false;                           // whether runs carry their report lines
    std::optional<PrecisionGoal> precision = {};       // none: runsPerPoint runs at every point
    bool separateStreams = false;                      // as ReplicationSettings::separateStreams
};

struct SeriesControl {
    unsigned jobs = 1;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::uint64_t finished, std::uint64_t total)> progress;
    // On the worker thread, after each run (say, to render it): may only read
    // what the threads share.
    std::function<void(RunResult& run)> render;
    // Each run in the order of the series, one at a time, before its point's
    // summary takes it.
    std::function<void(const RunResult& run)> take;
};

struct SeriesResult {
    std::vector<BatchSummary> points; // one per point
    // A fixed count: a prefix of the series, whole points, then part of one.
    // Until a precision: the runs the points took; planned is then what they
    // took when the series ended by its rule, their maximum when cancelled.
    std::uint64_t runsDone = 0;
    std::uint64_t runsPlanned = 0;
    std::vector<PointPrecision> precision; // one per point until a precision, else none
    bool complete() const { return runsDone == runsPlanned; }
};

// The worker threads beside a thread of its own that keeps ticking: one core
// fewer than `cores`, at least one, and one where the count is not known (0).
unsigned JobsBeside(unsigned cores);

// Runs the series on `control.jobs` worker threads; returns when it is done
// or cancelled. Reads no state of the process: neither the model state of the
// window nor its stream.
SeriesResult RunSeries(const SeriesRuns& runs, const SeriesControl& control = {});

// A varied parameter of the window's series, by its index (FailuresParameter
// for the check box); the axis is named by ParameterOption(), as --vary names it.
struct SeriesAxis {
    std::size_t parameter = 0;
    SweepAxis axis;
};

// ReadSeriesAxis (experiments/SeriesInput.h) reads the values of one.

// A series as the window plans it: the parameters of its fields, one or two
// of them varied, some runs per point from one seed.
struct SeriesPlan {
    ModelParameters base;
    LocaleFormats formats; // the decimal separator the field texts use
    QDateTime reportDate;
    std::vector<SeriesAxis> axes;    // one or two
    std::uint64_t runsPerPoint = 20; // the least, until a precision
    std::uint64_t seed = 0;
    std::optional<PrecisionGoal> precision; // none: runsPerPoint runs at every point
    bool separateStreams = false;           // «Раздельные потоки»

    std::vector<SweepAxis> sweepAxes() const;
    // The parameters of every point, in the grid's order.
    std::vector<ModelParameters> points() const;
    // The runs of the plan, its values read by the fields' rules: after
    // CheckSeriesInput (experiments/SeriesInput.h), which gives the window's
    // error for a text they refuse.
    SeriesRuns runs() const;
};

// The varied values of a point in words, "Ёмкость P = 5, Сбои = нет", for headings.
QString PointCaption(const std::vector<SweepAxis>& axes, std::size_t point);

} // namespace packetsim
