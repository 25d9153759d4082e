#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace CorvaneCore::Utility {

using DateTime = std::chrono::sys_seconds;

// A date-time kept as text so that data records can store it, in the sortable form "s" (2020-05-17T13:04:09,
// seconds precision). Only that form is read: it means the same on every machine.
struct EngineDateTime {
    static constexpr std::string_view TIME_FORMAT = "s";

    EngineDateTime() = default;
    explicit EngineDateTime(DateTime date) { SetDate(date); }

    // The stored text as a date-time; the zero date (the first instant of year 1) when it is not the "s" form.
    DateTime Date() const;
    // Stores the date-time in the "s" form.
    void SetDate(DateTime date);

    // The first instant of year 1.
    static DateTime ZeroDate();
    static bool TryParse(std::string_view text, DateTime& date);
    static std::string Format(DateTime date);
    // The absolute distance between two date-times in hours.
    static double HoursBetween(DateTime a, DateTime b);

    // The date in the "s" form.
    std::string ToString() const { return Format(Date()); }

    std::string value;
};

}  // namespace CorvaneCore::Utility
