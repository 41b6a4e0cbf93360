#pragma once
// One duration series: a bounds-checked array of doubles with its write index
// and its sample count.

#include <cstdint>
#include <vector>

namespace packetsim {

struct DurationSeries {
    std::vector<double> samples; // the values; its size is the series' length
    std::uint32_t index = 0;     // where the next value is written
    std::uint32_t count = 0;     // values appended in this run

    std::uint32_t length() const { return static_cast<std::uint32_t>(samples.size()); }

    // Sets the length (old values may remain, they are never read). OutOfRange
    // when the size in bytes does not fit a signed 32-bit number,
    // MemoryExhausted when the memory cannot be obtained.
    void Resize(std::uint32_t newLength);
    // Empties the array and gives its memory back.
    void Release();

    // Stores a value at the write index: OutOfRange when the series is empty
    // or the index is not below the length; nothing changes then.
    void Store(double value);
    // As Store, but a full series that is not empty first grows (doubling, up
    // to the largest length Resize accepts), so link series never refuse a
    // completion for lack of room.
    void StoreGrowing(double value);
    // Raises the count, then the write index (each overflow-checked).
    void Advance();
    // Store, then Advance.
    void Append(double value);
};

} // namespace packetsim
