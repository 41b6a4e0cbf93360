/*
 * Times the reading of integers and floating-point numbers from text, for accepted input and for
 * one rejected text. Each text is built before its loop, so only the parsing is measured. The
 * float parser is told which decimal separator to expect, and the rejected case relies on a
 * mismatch between the two.
 */
#include "text/NumberText.h"

#include <benchmark/benchmark.h>

namespace packetsim {
namespace {

void BM_ParseIntegerText(benchmark::State& state) {
    const QString text = QStringLiteral("  2147483647");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseIntegerText(text));
}
BENCHMARK(BM_ParseIntegerText);

void BM_ParseIntegerTextHex(benchmark::State& state) {
    // The same number as in BM_ParseIntegerText, 2147483647, so the two differ only in notation.
    const QString text = QStringLiteral("0x7FFFFFFF");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseIntegerText(text));
}
BENCHMARK(BM_ParseIntegerTextHex);

void BM_ParseFloatText(benchmark::State& state) {
    const QString text = QStringLiteral("1,48");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFloatText(text, u','));
}
BENCHMARK(BM_ParseFloatText);

void BM_ParseFloatTextExponent(benchmark::State& state) {
    const QString text = QStringLiteral("-6.02214076e23");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFloatText(text, u'.'));
}
BENCHMARK(BM_ParseFloatTextExponent);

// A megabyte of digits: the reading stays linear in the text's length.
void BM_ParseFloatTextLongDigits(benchmark::State& state) {
    const QString text = QString(state.range(0) / 2, u'0') + u'1' + u'.' + QString(state.range(0) / 2, u'7');
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFloatText(text, u'.'));
    state.SetBytesProcessed(state.iterations() * text.size());
}
// The sizes are 1,024 times apart: with linear reading the time grows by about that factor and the
// reported rate stays level.
BENCHMARK(BM_ParseFloatTextLongDigits)->Arg(1 << 10)->Arg(1 << 20);

void BM_ParseFloatTextRejected(benchmark::State& state) {
    const QString text = QStringLiteral("1.5");
    for (auto _ : state) {
        try {
            // A point where a comma is expected. Throwing and catching happen inside the loop, so
            // the figure includes the cost of the exception.
            ParseFloatText(text, u',');
        } catch (const AppError& e) {
            benchmark::DoNotOptimize(e.kind());
        }
    }
}
BENCHMARK(BM_ParseFloatTextRejected);

} // namespace
} // namespace packetsim
