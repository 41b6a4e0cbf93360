#pragma once
// Going back in a run: a keyframe of the whole state (the duration series by
// their shape only), the stream, what the window shows beyond the state and
// the journal's counters, every `spacing` ticks; any past tick is the nearest
// keyframe before it and a silent replay of the ticks between. The stream
// being deterministic, the replay is that tick exactly, and ticking on from
// it gives the same future, unless the failures box reads otherwise than it
// did: then the history forks there and the later keyframes go.
//
// Memory: at most maxKeyframes + 1 keyframes (the Start's and the rest);
// when they would be more, every other one goes and the spacing doubles, so
// a jump replays fewer than `spacing` ticks, and spacing stays within
// 2 * ticks / maxKeyframes. Beside the keyframes it keeps the values the
// series were given as far as the history goes, what those places held
// before, and the journal's events after the tick the run stands at and
// those its ring let go (about 40 bytes an event).

#include "journal/TickJournal.h"
#include "journal/TransferRecord.h"
#include "journal/WindowTee.h"
#include "model/DurationSeriesTable.h"
#include "model/ModelState.h"
#include "model/RunObserver.h"
#include "model/UniformStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace packetsim {

// The run a time machine moves: all that a tick changes.
struct RunParts {
    ModelState& state;
    UniformStream& stream;
    WindowMemory& memory;
    TickJournal& journal;
};

class TimeMachine {
  public:
    static constexpr std::size_t DefaultKeyframes = 512;
    static constexpr std::uint32_t DefaultSpacing = 256;

    explicit TimeMachine(std::size_t maxKeyframes = DefaultKeyframes, std::uint32_t spacing = DefaultSpacing);

    // StartRun has just returned: its state is the first keyframe.
    void startRun(RunParts run);
    // Before a tick made on from the state as it stands, with the failures
    // box as the tick will read it. True when the box reads otherwise than
    // when that tick was made first: the history forks, the later one is
    // dropped.
    bool beforeTick(const ModelState& state, bool failures);
    // After the tick (also after one that an error ended).
    void afterTick(RunParts run);
    // No history: before a run, or after its end.
    void clear();

    bool holdsRun() const { return !keyframes_.empty(); }
    // The furthest tick the history reaches.
    std::uint32_t horizon() const { return horizon_; }
    // How the failures box read at a tick of the history (at or before the horizon).
    bool failuresAt(std::uint32_t tick) const;

    // Takes the run to `target`, from the nearest keyframe before it or on
    // from where it stands, whichever is nearer, ticking silently through a
    // tee of `window` (the timer and the report still reach it) and telling
    // `observer` only of the run's end. Stops early when the run ends. The
    // window is then to be shown the state as it stands. A record, when
    // given, hears the ticks it has not recorded yet.
    void travel(std::uint32_t target, RunParts run, ModelWindow& window, RunObserver& observer,
                TransferRecord* record = nullptr);

    std::size_t keyframeCount() const { return keyframes_.size(); }
    std::uint32_t spacing() const { return spacing_; }
    // Memory held beyond the run's own: keyframes, the series' values and
    // what their places held before, the journal's later events.
    std::size_t memoryBytes() const;
    // Of which the keyframes (their captions' texts aside).
    std::size_t keyframeBytes() const { return keyframes_.capacity() * sizeof(Keyframe); }

  private:
    struct SeriesShape {
        std::uint32_t index = 0;
        std::uint32_t count = 0;
        std::uint32_t length = 0;
    };
    struct Keyframe {
        ModelState state; // its series empty: their shape is below
        std::array<SeriesShape, DurationSeriesCount> series{};
        UniformStream stream;
        WindowMemory memory;
        TickJournal::Mark journal;
    };

    void takeKeyframe(RunParts run);
    void restore(const Keyframe& frame, RunParts run);
    void forgetReplayedEvents(std::uint32_t now, TickJournal& journal);
    void readAhead(const ModelState& state);
    void thin();
    void fork(const ModelState& state);
    double initialAt(std::size_t series, std::uint32_t index) const;

    std::size_t maxKeyframes_;
    std::uint32_t firstSpacing_;
    std::uint32_t spacing_;
    std::uint32_t horizon_ = 0;
    std::vector<Keyframe> keyframes_;
    // What each place of a series held when the run began, read just ahead
    // of the ticks that write it (a tick writes at most two places of a
    // series), so only the places the run reaches are kept.
    std::array<std::vector<double>, DurationSeriesCount> initial_;
    std::array<std::vector<double>, DurationSeriesCount> values_;
    // The journal's events after the tick the run stands at, as far as the
    // history goes, newest first: going on to a later keyframe puts them back.
    std::vector<TickEvent> laterEvents_;
    // The journal's events that gave way in its ring, oldest first, for
    // going back to a tick they belong before.
    std::vector<TickEvent> earlierEvents_;
    // From which tick on the failures box read which way.
    std::vector<std::pair<std::uint32_t, bool>> failures_;
};

} // namespace packetsim
