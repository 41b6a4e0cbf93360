#include "text/DateTimeText.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

namespace packetsim {
namespace {

void BM_IntegerText(benchmark::State& state) {
    // Starts with ten digits and keeps them up to 4294967295; the unsigned value then wraps to 0
    // and the texts get shorter.
    std::uint32_t value = 4000000000u;
    for (auto _ : state)
        benchmark::DoNotOptimize(IntegerText(value++));
}
BENCHMARK(BM_IntegerText);

void BM_FixedTextWidth6(benchmark::State& state) {
    long double value = 21.3456L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FixedText(value, 6));
        value += 0.01L;
    }
}
BENCHMARK(BM_FixedTextWidth6);

void BM_FixedTextExponentForm(benchmark::State& state) {
    const long double value = 1e300L;
    for (auto _ : state)
        benchmark::DoNotOptimize(FixedText(value, 0));
}
BENCHMARK(BM_FixedTextExponentForm);

void BM_GeneralFloatText(benchmark::State& state) {
    long double value = 19.87654321L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GeneralFloatText(value, u','));
        value += 0.001L;
    }
}
BENCHMARK(BM_GeneralFloatText);

void BM_RoundHalfEven(benchmark::State& state) {
    // Steps of 0.25 are exact in binary, so 2.5, 2.75, 3, 3.25, 3.5 brings a true tie on every
    // fourth pass.
    long double value = 2.5L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundHalfEven(value));
        value += 0.25L;
    }
}
BENCHMARK(BM_RoundHalfEven);

void BM_DateTimeText(benchmark::State& state) {
    const LocaleFormats formats = LocaleFormats::fromLocale(QLocale(QStringLiteral("ru_RU")));
    const QDateTime moment(QDate(2024, 3, 5), QTime(21, 4, 5));
    for (auto _ : state)
        benchmark::DoNotOptimize(DateTimeText(moment, formats));
}
BENCHMARK(BM_DateTimeText);

void BM_LocaleFormatsFromLocale(benchmark::State& state) {
    const QLocale locale(QStringLiteral("en_US"));
    for (auto _ : state)
        benchmark::DoNotOptimize(LocaleFormats::fromLocale(locale));
}
BENCHMARK(BM_LocaleFormatsFromLocale);

} // namespace
} // namespace packetsim
