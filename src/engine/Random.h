#pragma once

#include <cstdint>

namespace engine {

/// The 48-bit POSIX generator: a seed gives the same numbers as srand48 and lrand48, without their global state.
class Random {
public:
    explicit constexpr Random(std::int64_t seed = 0)
        : state((static_cast<std::uint64_t>(seed) << 16 | 0x330E) & MASK) {}

    /// The next number, from 0 to 2^31 - 1.
    constexpr int next() {
        state = (state * 0x5DEECE66D + 0xB) & MASK;
        return static_cast<int>(state >> 17);
    }
    /// One draw, from 0 to `limit` - 1.
    constexpr int below(int limit) { return next() % limit; }
    /// One draw, both ends included.
    constexpr int between(int low, int high) { return low + below(high - low + 1); }
    /// One draw, in [0, 1).
    constexpr double fraction() { return next() / 2147483648.0; }

private:
    static constexpr std::uint64_t MASK = (std::uint64_t{1} << 48) - 1;
    std::uint64_t state;
};

} // namespace engine
