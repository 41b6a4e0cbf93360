// A course's files at their largest: the variants of a roster of the most
// students it may hold, and a roster of that size read from its bytes.
#include "course/CourseVariants.h"
#include "course/Roster.h"

#include <benchmark/benchmark.h>

namespace packetsim {
namespace {

Roster RosterOf(std::int64_t students) {
    Roster roster;
    for (std::int64_t k = 0; k < students; ++k) {
        roster.students.push_back({QString::number(100000 + k), QStringLiteral("Студент"), QString(), 0});
    }
    return roster;
}

// The default template: constraints and a least distance, so the redraws
// and the comparisons with every earlier student are in the time.
void BM_DeriveVariants(benchmark::State& state) {
    const VariantTemplate rules = DefaultVariantTemplate();
    const CourseSecret secret(QByteArray(32, 'k'));
    const Roster roster = RosterOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeriveVariants(rules, secret, roster));
    }
}
BENCHMARK(BM_DeriveVariants)
    ->Arg(30)
    ->Arg(static_cast<std::int64_t>(MaxRosterStudents))
    ->Unit(benchmark::kMillisecond);

void BM_ReadRoster(benchmark::State& state) {
    QByteArray bytes = QStringLiteral("№;ФИО;Группа\r\n").toUtf8();
    for (std::size_t k = 0; k < MaxRosterStudents; ++k) {
        bytes += QStringLiteral("%1;\"Иванов-Петров; Иван Иванович\";ИВТ-21\r\n").arg(100000 + k).toUtf8();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadRoster(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadRoster)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace packetsim
