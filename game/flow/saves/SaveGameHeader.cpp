/*
 * Converts between calendar dates and a count of 100 ns ticks, and builds the save slot header
 * that carries such a time. FromCalendar and Format are inverses down to the minute: one packs
 * whole days and seconds into ticks, the other unpacks them for display. Now feeds the local wall
 * clock through FromCalendar and adds the sub-second part. A header built without a time takes Now
 * at construction.
 */
#include "game/flow/saves/SaveGameHeader.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

using Days = std::chrono::days;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t EPOCH_DAYS = 719162;
constexpr int64_t TICKS_PER_DAY = 864000000000LL;

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

SaveGameHeader::DateTime SaveGameHeader::DateTime::Now() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The broken-down local time holds whole seconds, so the rest is measured apart and added to
    // the ticks afterwards.
    auto fraction =
        std::chrono::duration_cast<std::chrono::microseconds>(now - std::chrono::system_clock::from_time_t(seconds))
            .count();
    if (fraction < 0) fraction = 0;  // clocks before 1970 round the other way; never seen in practice
    DateTime value = FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                  local.tm_sec, KIND_LOCAL);
    // A microsecond is 10 ticks, so a fraction of 250000 adds 2500000.
    value.ticks += fraction * 10;
    return value;
}

SaveGameHeader::DateTime SaveGameHeader::DateTime::FromCalendar(int year, int month, int day, int hour, int minute,
                                                                int second, int kind) {
    // A day past the end of its month rolls over: 30 February 2024 becomes 1 March. The month must
    // be 1 to 12, as the conversion to days is unspecified otherwise.
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    // Shifts the origin from 1970 to year 1, so 0001-01-01 gives day 0 and 5 March 2024 gives
    // 19787 + 719162 = 738949. With 09:07 the seconds of the day are 32820.
    int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + EPOCH_DAYS;
    int64_t secondsOfDay = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    return {days * TICKS_PER_DAY + secondsOfDay * TICKS_PER_SECOND, kind};
}

std::string SaveGameHeader::DateTime::Format() const {
    int64_t days = ticks / TICKS_PER_DAY;
    // The remainder drops the whole days, and the division drops fractions of a second. Seconds
    // are then left out of the text without rounding, so 09:07:59 shows as 09:07.
    int64_t secondsOfDay = (ticks % TICKS_PER_DAY) / TICKS_PER_SECOND;
    std::chrono::year_month_day date{std::chrono::sys_days(Days(days - EPOCH_DAYS))};
    char text[48];
    // Month names come from the table, not the C locale, so the text is the same on any device.
    // The kind is not shown.
    std::snprintf(text, sizeof text, "%u %s %04d %02d:%02d", static_cast<unsigned>(date.day()),
                  MONTHS[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                  static_cast<int>(secondsOfDay / 3600), static_cast<int>(secondsOfDay / 60 % 60));
    return text;
}

SaveGameHeader::SaveGameHeader(std::string identifier, std::string name, std::string gameName, std::string user,
                               std::string version, std::string description)
    : SaveGameHeader(std::move(identifier), std::move(name), std::move(gameName), std::move(user), std::move(version),
                     std::move(description), DateTime::Now()) {}

SaveGameHeader::SaveGameHeader(std::string identifier, std::string name, std::string gameName, std::string user,
                               std::string version, std::string description, DateTime timeCreated)
    : Identifier(std::move(identifier)),
      Name(std::move(name)),
      GameName(std::move(gameName)),
      User(std::move(user)),
      Version(std::move(version)),
      Description(std::move(description)),
      TimeCreated(timeCreated) {}

std::string SaveGameHeader::ToString() const { return Identifier + " - " + Name + " (" + TimeCreated.Format() + ")"; }
