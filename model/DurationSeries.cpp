#include "model/DurationSeries.h"

#include "text/AppError.h"
#include "text/Guards.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace packetsim {

namespace {

// calloc leaves a large fresh array to pages the system zero-fills on first
// touch, so sizing six series for a huge packet total costs nothing until a
// run writes into them.
double* AllocateCopy(const double* old, std::uint32_t oldLength, std::uint32_t newLength) {
    // Callers rule out a length of 0, for which calloc may return null and so look like exhausted
    // memory.
    auto* fresh = static_cast<double*>(std::calloc(newLength, sizeof(double)));
    if (fresh == nullptr) {
        Raise(ErrorKind::MemoryExhausted);
    }
    if (oldLength != 0) {
        std::memcpy(fresh, old, std::min(oldLength, newLength) * sizeof(double));
    }
    return fresh;
}

} // namespace

DurationSeries::DurationSeries(const DurationSeries& other) : index(other.index), count(other.count) {
    if (other.length_ != 0) {
        data_ = AllocateCopy(other.data_, other.length_, other.length_);
        length_ = other.length_;
    }
}

DurationSeries& DurationSeries::operator=(const DurationSeries& other) {
    if (this != &other) {
        // The copy ends up holding the old array and frees it when it goes out of scope.
        DurationSeries copy(other);
        std::swap(data_, copy.data_);
        std::swap(length_, copy.length_);
        index = other.index;
        count = other.count;
    }
    return *this;
}

DurationSeries::DurationSeries(DurationSeries&& other) noexcept
    : index(other.index), count(other.count), data_(std::exchange(other.data_, nullptr)),
      length_(std::exchange(other.length_, 0U)) {}

DurationSeries& DurationSeries::operator=(DurationSeries&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        length_ = std::exchange(other.length_, 0U);
        index = other.index;
        count = other.count;
    }
    return *this;
}

DurationSeries::~DurationSeries() {
    std::free(data_);
}

bool DurationSeries::operator==(const DurationSeries& other) const {
    // The lengths are compared first, so std::equal never reads past the other array.
    return index == other.index && count == other.count && length_ == other.length_ &&
           std::equal(data_, data_ + length_, other.data_);
}

void DurationSeries::resize(std::uint32_t newLength) {
    if (newLength > MaxLength) {
        Raise(ErrorKind::OutOfRange);
    }
    if (newLength == 0) {
        release();
        return;
    }
    double* fresh = AllocateCopy(data_, length_, newLength);
    std::free(data_);
    data_ = fresh;
    length_ = newLength;
}

void DurationSeries::release() {
    std::free(data_);
    data_ = nullptr;
    length_ = 0;
}

void DurationSeries::growAndStore(double value) {
    if (index == length_ && length_ != 0 && length_ < MaxLength) {
        resize(length_ > MaxLength / 2 ? MaxLength : 2 * length_);
    }
    store(value);
}

void DurationSeries::refuseIndex() {
    Raise(ErrorKind::OutOfRange);
}

} // namespace packetsim
