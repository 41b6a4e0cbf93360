// The teacher's key for a course of 30 students: every distinct point of
// every task of each variant run 10,000 times (the default), on two threads,
// as on a teacher's laptop. The goal is under two minutes. The smaller
// counts show how the time grows with the runs, for a quicker look.
#include "course/CourseVariants.h"
#include "course/KeyReferences.h"

#include <benchmark/benchmark.h>

namespace packetsim {
namespace {

void BM_KeyOfThirtyStudents(benchmark::State& state) {
    Roster roster;
    for (int k = 0; k < 30; ++k) {
        roster.students.push_back(
            {QString::number(2021001 + k), QStringLiteral("Студент"), QString(), k + 2});
    }
    const CourseVariants course =
        DeriveVariants(DefaultVariantTemplate(), CourseSecret(QByteArray(32, 'k')), roster);
    const auto runs = static_cast<std::uint64_t>(state.range(0));
    const auto jobs = static_cast<unsigned>(state.range(1));
    std::uint64_t total = 0;
    for (const Variant& variant : course.variants) {
        total += KeyPoints(variant).size() * runs;
    }
    for (auto _ : state) {
        const KeyResult key = ComputeKey(course.variants, runs, {.jobs = jobs});
        if (!key.complete || key.rows.empty()) {
            state.SkipWithError("the key is not whole");
            return;
        }
        benchmark::DoNotOptimize(key.rows.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * total));
    state.counters["runs"] = static_cast<double>(total);
}
BENCHMARK(BM_KeyOfThirtyStudents)
    ->ArgNames({"runs", "jobs"})
    ->Args({500, 2})
    ->Args({10'000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace packetsim
