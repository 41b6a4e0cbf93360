#pragma once
// The model's natural logarithm. The C libraries' log functions are not
// correctly rounded and differ between platforms in the last bit (glibc's and
// MinGW-w64's disagree on about one uniform in a thousand), which would make
// the same seed give other runs on Windows than on Linux. This one uses only
// IEEE additions, multiplications and divisions, each rounded on its own (the
// model is built with -ffp-contract=off), so it gives the same bits on every
// platform. It is also correctly rounded, but for
// inputs whose logarithm lies within 2^-100 of the halfway point between two
// doubles: an estimate to 2^-60 decides the rounding for about 99 inputs in
// a hundred, a double-double sum (about 100 bits) for the rest.
//
// The draws call it out of line (model/Logarithm.cpp):
// inlined at each of their call sites, it made the tick's hot code twice as
// large and the batch runner half as fast.

namespace packetsim {

// ln x for every double: -inf for zero, NaN for negatives and NaN, +inf for
// +inf, +0 for 1.
double NaturalLog(double x);

} // namespace packetsim
