#include "experiments/RunRecord.h"

#include "text/AppError.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace packetsim {

namespace {

// The quotient as the replication computes it, so that a figure it made can
// be told by its bits.
double PerTick(double amount, std::uint32_t modelTime) {
    return modelTime == 0 ? std::numeric_limits<double>::quiet_NaN() : amount / modelTime;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void PutCount(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

void PutRaw(std::string& out, double value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Below 2^53 a whole number is exact both ways.
constexpr double MaxExactWhole = 9007199254740992.0;

// Code 0: the eight bytes follow; n + 1: the whole number n.
void PutReal(std::string& out, double value) {
    if (value >= 0 && value < MaxExactWhole && std::floor(value) == value && !std::signbit(value)) {
        PutCount(out, static_cast<std::uint64_t>(value) + 1);
    } else {
        PutCount(out, 0);
        PutRaw(out, value);
    }
}

// Code 0: the eight bytes follow; 1: the quotient of `expected`; n + 2: the
// quotient of the whole number n.
void PutQuotient(std::string& out, double value, double expected, std::uint32_t modelTime) {
    if (SameBits(value, PerTick(expected, modelTime))) {
        PutCount(out, 1);
        return;
    }
    if (modelTime != 0 && std::isfinite(value)) {
        const double numerator = std::round(value * modelTime);
        if (numerator >= 0 && numerator < MaxExactWhole && SameBits(value, PerTick(numerator, modelTime))) {
            PutCount(out, static_cast<std::uint64_t>(numerator) + 2);
            return;
        }
    }
    PutCount(out, 0);
    PutRaw(out, value);
}

void PutText(std::string& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    PutCount(out, static_cast<std::uint64_t>(utf8.size()));
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

enum Flags : unsigned char { HasSeries = 1, HasError = 2 };

void PutBody(std::string& out, const RunResult& run) {
    PutCount(out, run.point);
    PutCount(out, run.run);
    PutCount(out, run.seed - run.run); // the series' seed, mostly the same over the runs
    PutCount(out, run.modelTime);
    PutCount(out, run.delivered);
    PutCount(out, run.queueSumA);
    PutCount(out, run.queueSumB);
    for (const std::uint32_t count : run.transfers) {
        PutCount(out, count);
    }
    for (const std::uint32_t count : run.failTicks) {
        PutCount(out, count);
    }
    PutReal(out, run.reserveTime);
    PutQuotient(out, run.reservePercent, 100.0 * run.reserveTime, run.modelTime);
    PutQuotient(out, run.meanQueueA, static_cast<double>(run.queueSumA), run.modelTime);
    PutQuotient(out, run.meanQueueB, static_cast<double>(run.queueSumB), run.modelTime);
    for (const double share : run.utilisation) {
        PutQuotient(out, share, std::numeric_limits<double>::quiet_NaN(), run.modelTime);
    }
    PutCount(out, run.maxQueueA);
    PutCount(out, run.maxQueueB);
    out += static_cast<char>((run.series ? HasSeries : 0) | (run.error ? HasError : 0));
    if (run.series) {
        for (const SeriesFigures& series : *run.series) {
            PutCount(out, series.count);
            PutReal(out, series.mean);
            PutReal(out, series.std);
        }
    }
    if (run.error) {
        PutText(out, run.error->kind);
        PutText(out, run.error->message);
        PutCount(out, run.error->modelTime);
    }
}

[[noreturn]] void RaiseDamaged() {
    throw AppError(ErrorKind::RunsTableRejected, QStringLiteral("a stored run's record is damaged"));
}

class RecordReader {
  public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t count() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<unsigned char>(take(1)[0]);
            value |= std::uint64_t{byte & 0x7fU} << shift;
            if ((byte & 0x80U) == 0) {
                return value;
            }
        }
        RaiseDamaged();
    }

    std::uint32_t count32() {
        const std::uint64_t value = count();
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            RaiseDamaged();
        }
        return static_cast<std::uint32_t>(value);
    }

    double raw() {
        double value = 0;
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }

    double real() {
        const std::uint64_t code = count();
        return code == 0 ? raw() : static_cast<double>(code - 1);
    }

    double quotient(double expected, std::uint32_t modelTime) {
        const std::uint64_t code = count();
        if (code == 0) {
            return raw();
        }
        return code == 1 ? PerTick(expected, modelTime) : PerTick(static_cast<double>(code - 2), modelTime);
    }

    QString text() {
        const std::uint64_t size = count();
        if (size > bytes_.size()) {
            RaiseDamaged();
        }
        const std::string_view utf8 = take(static_cast<std::size_t>(size));
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }

    unsigned char byte() { return static_cast<unsigned char>(take(1)[0]); }
    bool done() const { return bytes_.empty(); }

  private:
    std::string_view take(std::size_t size) {
        if (bytes_.size() < size) {
            RaiseDamaged();
        }
        const std::string_view part = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return part;
    }

    std::string_view bytes_;
};

// The length prefix's own size and the body's, or none while incomplete.
std::optional<std::pair<std::size_t, std::uint64_t>> Prefix(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 10; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        value |= std::uint64_t{byte & 0x7fU} << (7 * i);
        if ((byte & 0x80U) == 0) {
            return std::pair{i + 1, value};
        }
    }
    if (bytes.size() >= 10) {
        RaiseDamaged();
    }
    return std::nullopt;
}

} // namespace

void AppendRunRecord(std::string& out, const RunResult& run) {
    thread_local std::string body;
    body.clear();
    PutBody(body, run);
    PutCount(out, body.size());
    out += body;
}

std::size_t RunRecordSize(std::string_view bytes) {
    const auto prefix = Prefix(bytes);
    if (!prefix || bytes.size() - prefix->first < prefix->second) {
        return 0;
    }
    return prefix->first + static_cast<std::size_t>(prefix->second);
}

RunResult ReadRunRecord(std::string_view bytes) {
    const auto prefix = Prefix(bytes);
    if (!prefix || bytes.size() - prefix->first < prefix->second) {
        RaiseDamaged();
    }
    RecordReader in(bytes.substr(prefix->first, static_cast<std::size_t>(prefix->second)));
    RunResult run;
    run.point = static_cast<std::size_t>(in.count());
    run.run = in.count();
    run.seed = in.count() + run.run;
    run.modelTime = in.count32();
    run.delivered = in.count32();
    run.queueSumA = in.count();
    run.queueSumB = in.count();
    for (std::uint32_t& count : run.transfers) {
        count = in.count32();
    }
    for (std::uint32_t& count : run.failTicks) {
        count = in.count32();
    }
    run.reserveTime = in.real();
    run.reservePercent = in.quotient(100.0 * run.reserveTime, run.modelTime);
    run.meanQueueA = in.quotient(static_cast<double>(run.queueSumA), run.modelTime);
    run.meanQueueB = in.quotient(static_cast<double>(run.queueSumB), run.modelTime);
    for (double& share : run.utilisation) {
        share = in.quotient(std::numeric_limits<double>::quiet_NaN(), run.modelTime);
    }
    run.maxQueueA = in.count();
    run.maxQueueB = in.count();
    const unsigned char flags = in.byte();
    if ((flags & HasSeries) != 0) {
        std::array<SeriesFigures, 6> series{};
        for (SeriesFigures& figures : series) {
            figures.count = in.count32();
            figures.mean = in.real();
            figures.std = in.real();
        }
        run.series = series;
    }
    if ((flags & HasError) != 0) {
        RunError error;
        error.kind = in.text();
        error.message = in.text();
        error.modelTime = in.count32();
        run.error = std::move(error);
    }
    if (!in.done()) {
        RaiseDamaged();
    }
    return run;
}

} // namespace packetsim
