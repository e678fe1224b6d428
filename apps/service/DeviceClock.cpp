/*
 * Turns a request's date into an offset from the service's clock, and judges that offset against
 * the world's zones or one remembered zone.
 */
#include "DeviceClock.h"

#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace service::DeviceClock {

using namespace std::chrono_literals;

std::optional<std::chrono::seconds> offsetOf(const std::string& date) {
    std::tm written{};
    std::istringstream reader(date);
    reader >> std::get_time(&written, "%Y-%m-%d %H:%M:%S");
    // The length refuses trailing text, which get_time leaves unread.
    if (reader.fail() || date.size() != 19)
        return std::nullopt;
    const std::time_t at = timegm(&written);
    if (at == -1)
        return std::nullopt;
    return std::chrono::seconds(at - std::time(nullptr));
}

// Fails the build if the header's span and the bounds below drift apart.
static_assert(plausibleFor == 14h + tolerance - (-12h - tolerance), "the span of isPlausible");

bool isPlausible(std::chrono::seconds offset) {
    return offset >= -12h - tolerance && offset <= 14h + tolerance;
}

std::chrono::seconds zoneOf(std::chrono::seconds offset) {
    constexpr std::chrono::seconds quarter = 15min;
    // Division truncates towards zero, so half a quarter is first added away from zero: -3h35m
    // becomes -3h42m30s, then -14 quarters, or -3h30m.
    const auto quarters = (offset + (offset < 0s ? -quarter / 2 : quarter / 2)) / quarter;
    return quarters * quarter;
}

bool isCurrent(std::chrono::seconds offset, std::chrono::seconds zone) {
    return std::chrono::abs(offset - zone) <= tolerance;
}

} // namespace service::DeviceClock
