#pragma once
// The reference values of the teacher's key: every point of every task of a
// student's variant run many times from the key's own seed, under common
// random numbers (run k of every point of the student drew from the stream
// seeded KeySeed + k), and each figure the task asks about summarised with
// its 95 % interval.

#include "course/AnswerKey.h"
#include "course/Variant.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace packetsim {

inline constexpr std::uint64_t DefaultKeyRuns = 10'000;
inline constexpr std::uint64_t MaxKeyRuns = 1'000'000;
// A run of the key that has not ended by then stops with an error and is
// left out of the figures; a checked variant ends long before.
inline constexpr std::uint64_t MaxKeyTicks = 100'000'000;

// The key's seed of a variant, below 2^53: a SplitMix64 mix of the variant's
// stream seed. It is a different stream from the student's, so the key is
// no copy of the runs the student makes, yet it follows from the variant
// alone, so the same variants give the same key anywhere.
std::uint64_t KeySeed(const Variant& variant);

// The distinct parameter sets a variant's key runs, in the order the tasks
// first need them: a point shared by two tasks (the variant's own fields are
// a point of most of them) is run once.
std::vector<ModelParameters> KeyPoints(const Variant& variant);

struct KeyControl {
    unsigned jobs = 1;
    const std::atomic<bool>* cancel = nullptr;
    // After each run: the runs finished and the total, over all students.
    std::function<void(std::uint64_t finished, std::uint64_t total)> progress = {};
    // After each student, from 0.
    std::function<void(std::size_t student)> studentDone = {};
};

struct KeyResult {
    std::vector<KeyRow> rows; // by student, task, point of the task, figure of TaskFigures
    bool complete = true;     // false when cancelled: rows then hold the students finished
};

// The key of the variants at `runs` runs a point (at least 2). Each task of
// a variant gives one row per value and figure of TaskFigures(task); a task
// that repeats runs (no parameter) gives, for each of its numbers of runs,
// the reference of the variant's own point, with "runs" as its parameter.
// Its low and high are then the reference's own interval, from the key's
// runs, not the wider interval a student's mean of that many runs has.
// The rows do not depend on control.jobs. Throws AppError for a variant
// whose texts the model refuses.
KeyResult ComputeKey(const std::vector<Variant>& variants, std::uint64_t runs,
                     const KeyControl& control = {});

} // namespace packetsim
