#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace service {

/// A signed request's Date is the device's local time with no zone. Read as if it were UTC, it is ahead of the
/// service's clock by the device's zone offset, plus whatever the device's clock has drifted and the time that the
/// request has waited. A session remembers its device's offset from its login, so that a request can be told old by
/// that device's own clock, wherever in the world the device is.
namespace DeviceClock {

/// A phone's clock may drift, and a request may wait behind others, by this much.
constexpr std::chrono::seconds tolerance = std::chrono::minutes(15);
/// What a clock moves by itself when summer time starts or ends.
constexpr std::chrono::seconds largestZoneChange = std::chrono::hours(1);
/// How long a request may be sent again and still be plausible by some zone's clock.
constexpr std::chrono::seconds plausibleFor = std::chrono::hours(12 + 14) + 2 * tolerance;

/// How far the date is ahead of the service's clock (behind, when negative); nothing for a text that is no date.
std::optional<std::chrono::seconds> offsetOf(const std::string& date);

/// Whether some zone on Earth (UTC-12 to UTC+14) reads that offset, give or take the tolerance.
bool isPlausible(std::chrono::seconds offset);

/// The device's zone offset: the offset to the nearest quarter of an hour, in which all zones lie.
std::chrono::seconds zoneOf(std::chrono::seconds offset);

/// Whether a request with that offset was signed near now by a device of that zone.
bool isCurrent(std::chrono::seconds offset, std::chrono::seconds zone);

} // namespace DeviceClock

} // namespace service
