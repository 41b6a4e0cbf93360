#pragma once
// One duration series: a bounds-checked array of doubles with its write index
// and its sample count.

#include "text/Guards.h"

#include <cstdint>
#include <span>

namespace packetsim {

class DurationSeries {
  public:
    std::uint32_t index = 0; // where the next value is written
    std::uint32_t count = 0; // values appended in this run

    DurationSeries() = default;
    DurationSeries(const DurationSeries& other);
    DurationSeries& operator=(const DurationSeries& other);
    // A move takes the array; the series moved from is empty.
    DurationSeries(DurationSeries&& other) noexcept;
    DurationSeries& operator=(DurationSeries&& other) noexcept;
    ~DurationSeries();

    // The values; the span's size is the series' length.
    std::span<const double> samples() const { return {data_, length_}; }
    std::uint32_t length() const { return length_; }

    // Sets the length. Values below the old length are kept, new ones read 0.
    // OutOfRange when the size in bytes does not fit a signed 32-bit number,
    // MemoryExhausted when the memory cannot be obtained; the series is
    // unchanged then. Memory of a fresh array is only touched when written.
    void resize(std::uint32_t newLength);
    // Empties the array and gives its memory back.
    void release();

    // Stores a value at the write index: OutOfRange when the series is empty
    // or the index is not below the length; nothing changes then.
    void store(double value) {
        if (index >= length_) [[unlikely]] {
            refuseIndex();
        }
        data_[index] = value;
    }
    // As Store, but a full series that is not empty first grows (doubling, up
    // to the largest length Resize accepts), so a link never refuses a
    // completion for lack of room.
    void storeGrowing(double value) {
        if (index < length_) [[likely]] {
            data_[index] = value;
            return;
        }
        growAndStore(value);
    }
    // Raises the count, then the write index (each overflow-checked).
    void advance() {
        Increment(count);
        Increment(index);
    }
    // Store, then Advance.
    void append(double value) {
        store(value);
        advance();
    }

    // Equal lengths, indices, counts and values.
    bool operator==(const DurationSeries& other) const;

    // The largest length whose size in bytes fits a signed 32-bit number.
    static constexpr std::uint32_t MaxLength = 0x7FFFFFFF / sizeof(double);

  private:
    [[noreturn]] static void refuseIndex();
    void growAndStore(double value);

    double* data_ = nullptr;
    std::uint32_t length_ = 0;
};

} // namespace packetsim
