#pragma once
// One replication: a fresh model state and uniform stream, StartRun, then
// ModelTick while the timer is enabled, all through a headless window.

#include "experiments/ModelParameters.h"
#include "experiments/RunResult.h"
#include "model/StreamSet.h"
#include "text/LocaleFormats.h"

#include <QDateTime>

#include <cstdint>

namespace packetsim {

struct ReplicationSettings {
    const ModelParameters& parameters;
    QDateTime reportDate; // dates the report's first line
    // Ticks after which a run that has not ended is stopped and reported as
    // an error of kind "TickLimit"; 0 for no limit but the model clock's own
    // (modelTime is guarded, so no run outlives 2^32 - 1 ticks).
    std::uint64_t maxTicks = 0;
    // The regional settings the model reads the texts and dates the report
    // with; the defaults have "." as decimal separator.
    LocaleFormats formats = LocaleFormats::defaults();
    // Whether the result carries the report's seventeen lines; formatting
    // them is a good part of a short run, and only the text output shows them.
    bool keepReport = true;
    // Whether each kind of draw takes a stream of its own, derived from the
    // run's seed (model/StreamSet.h), instead of all sharing the one stream
    // the window's runs draw from.
    bool separateStreams = false;
};

// Runs the model once with a stream seeded `seed`. Never throws: an AppError
// (or exhausted memory) stops the run and is recorded in the result.
RunResult RunReplication(const ReplicationSettings& settings, std::uint64_t run, std::uint64_t seed);

// The same on the stream seeded `seed` after it has given `drawnBefore`
// uniforms: a run of the window program that began there (its streams say
// where), made again. The caller bounds `drawnBefore`: each costs a draw.
// With separate streams, `drawnBefore` must be 0: the window's runs are on
// one stream.
RunResult RunReplicationAt(const ReplicationSettings& settings, std::uint64_t run, std::uint64_t seed,
                           std::uint64_t drawnBefore);

} // namespace packetsim
