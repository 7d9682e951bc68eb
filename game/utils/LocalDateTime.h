#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The device's local date and time as stored text, "2026-12-24 18:30:05" (date, then time to whole
/// seconds): the general date-and-time form, the same in every run.
std::string LocalDateTimeText(double utcSeconds);

/// Seconds of the local calendar at `utcSeconds`, counted as if the local time were UTC: two such
/// values differ by the wall-clock time between them as the device's clock shows it.
int64_t LocalCalendarSeconds(double utcSeconds);

/// The local calendar seconds of a text LocalDateTimeText wrote; nothing for any other text.
std::optional<int64_t> LocalCalendarSeconds(std::string_view text);

} // namespace game
