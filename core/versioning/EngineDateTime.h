#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {
class TypeRegistry;
}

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
    // The date in a date-time format, with invariant month and day names: the one-letter forms d D f F g G M m
    // o O R r s t T u U y Y, or a pattern of yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s f..fffffff
    // F..FFFFFFF tt t K z zz zzz (the date counts as universal time), quoted 'text' or "text", \x for one character
    // as it is, and ':' and '/' as they are. An empty format is the "G" form; an unknown one-letter form logs an
    // error and gives the "s" form.
    std::string ToString(std::string_view format) const { return Format(Date(), format); }
    static std::string Format(DateTime date, std::string_view format);

    std::string value;
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
