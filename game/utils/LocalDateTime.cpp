/*
 * Turns UTC seconds into the device's local calendar, as text or as a count of seconds, and reads
 * that text back into the same kind of count. Both counts come from timegm, which applies no time
 * zone, so one taken from the clock and one taken from stored text can be subtracted directly.
 */
#include "game/utils/LocalDateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

std::tm LocalTime(double utcSeconds) {
    // Floor keeps times before 1970 in the right second: -0.5 becomes -1, where a bare cast would
    // give 0.
    const std::time_t whole = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm local{};
    localtime_r(&whole, &local);
    return local;
}

} // namespace

std::string LocalDateTimeText(double utcSeconds) {
    const std::tm local = LocalTime(utcSeconds);
    char text[80];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

int64_t LocalCalendarSeconds(double utcSeconds) {
    std::tm local = LocalTime(utcSeconds);
    return static_cast<int64_t>(timegm(&local));
}

std::optional<int64_t> LocalCalendarSeconds(std::string_view text) {
    std::tm read{};
    int consumed = 0;
    const std::string copy(text);
    // %n records how many characters were matched, so text left over after the seconds is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &read.tm_year, &read.tm_mon, &read.tm_mday,
                    &read.tm_hour, &read.tm_min, &read.tm_sec, &consumed) != 6 ||
        static_cast<size_t>(consumed) != copy.size()) {
        return std::nullopt;
    }
    if (read.tm_mon < 1 || read.tm_mon > 12 || read.tm_mday < 1 || read.tm_mday > 31 || read.tm_hour > 23 ||
        read.tm_min > 59 || read.tm_sec > 60 || read.tm_year < 1900) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    read.tm_year -= 1900;
    read.tm_mon -= 1;
    return static_cast<int64_t>(timegm(&read));
}

} // namespace game
