/*
 * Converts between seconds-precision time points and text. Reading goes through TryParse, which
 * accepts one fixed layout; the one-argument Format writes that same layout, so what SetDate
 * stores Date can read back. The pattern Format first expands a one-letter form to a full pattern,
 * then walks it run by run of equal characters. The stored text is the only state and is parsed
 * anew at each Date call.
 */
#include "core/versioning/EngineDateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Utility {
namespace {

// Does no bounds check: the caller must make sure that the text holds at + count characters. On
// false, out may hold the digits read so far.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Indexed by month number minus 1.
constexpr const char* MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
// Must start with Sunday, because weekday::c_encoding counts from Sunday as 0.
constexpr const char* DAYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The pattern a one-letter form stands for, in the invariant culture; null for an unknown letter.
const char* StandardPattern(char letter) {
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        // Both letters share one pattern: the date already counts as universal time, so there is
        // nothing to convert for 'U'.
        case 'F':
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'R':
        // The quotes around GMT are needed: unquoted, its M would be read as the month and a May
        // date would end in "G5T".
        case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return nullptr;
    }
}

// Pads with zeros up to the width but never cuts: 2020 with width 3 stays "2020". The sign is not
// counted in the width, so -5 with width 2 gives "-05".
void Number(std::string& out, long long value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

DateTime EngineDateTime::ZeroDate() {
    using namespace std::chrono;
    return sys_days{year{1} / January / 1};
}

bool EngineDateTime::TryParse(std::string_view t, DateTime& date) {
    using namespace std::chrono;
    // Set before any check, so that each failing return leaves the zero date behind.
    date = ZeroDate();
    // yyyy-MM-ddTHH:mm:ss
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return false;
    int y, mo, d, h, mi, s;
    // The length check above keeps these fixed positions inside the text.
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d) || !Digits(t, 11, 2, h) ||
        !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s))
        return false;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days the month does not have, such as 2021-02-29. Year 0 is valid for chrono
    // but lies before the zero date, so it is refused here, as are 24:00:00 and a leap second of
    // 60.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return false;
    date = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

std::string EngineDateTime::Format(DateTime date) {
    using namespace std::chrono;
    // floor, not a cast, because dates before 1970 are negative: one second before 1970 must give
    // the day 1969-12-31 and 23:59:59, not 1970-01-01 and a negative time.
    sys_days days = floor<std::chrono::days>(date);
    year_month_day ymd{days};
    hh_mm_ss<seconds> time{date - days};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

// Builds the text from the pattern, so 2020-05-17T13:04:09 with "g" becomes "MM/dd/yyyy HH:mm" and
// then "05/17/2020 13:04".
std::string EngineDateTime::Format(DateTime date, std::string_view format) {
    using namespace std::chrono;
    if (format.empty()) format = "G";
    // A single character is taken as a standard form, never as a custom pattern; "%d" has two
    // characters and so gets past this to print the bare day.
    if (format.size() == 1) {
        const char* pattern = StandardPattern(format[0]);
        if (!pattern) {
            engine::Logger::Error("Unknown date-time format \"" + std::string(format) + "\"");
            return Format(date);
        }
        format = pattern;
    }
    sys_days days = floor<std::chrono::days>(date);
    year_month_day ymd{days};
    hh_mm_ss<seconds> time{date - days};
    const int y = static_cast<int>(ymd.year());
    const auto mo = static_cast<unsigned>(ymd.month());
    const auto d = static_cast<unsigned>(ymd.day());
    const auto dayOfWeek = std::chrono::weekday{days}.c_encoding();
    const auto h = time.hours().count(), mi = time.minutes().count(), sec = time.seconds().count();

    std::string out;
    // The loop header does not advance i: a case either breaks, to move on by the whole run, or
    // sets i itself and continues.
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // For the year 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
                if (run == 1) Number(out, y % 100, 1);
                else if (run == 2) Number(out, y % 100, 2);
                else Number(out, y, run);
                break;
            case 'M':
                if (run >= 4) out += MONTHS[mo - 1];
                else if (run == 3) out += std::string_view(MONTHS[mo - 1]).substr(0, 3);
                else Number(out, mo, run);
                break;
            case 'd':
                if (run >= 4) out += DAYS[dayOfWeek];
                else if (run == 3) out += std::string_view(DAYS[dayOfWeek]).substr(0, 3);
                else Number(out, d, run);
                break;
            // The width is capped at 2, so a longer run such as "HHH" still prints two digits.
            case 'H': Number(out, h, std::min<size_t>(run, 2)); break;
            // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            case 'h': Number(out, h % 12 == 0 ? 12 : h % 12, std::min<size_t>(run, 2)); break;
            case 'm': Number(out, mi, std::min<size_t>(run, 2)); break;
            case 's': Number(out, sec, std::min<size_t>(run, 2)); break;
            case 'f':
                // Whole seconds only: every fraction digit is 0.
                out.append(std::min<size_t>(run, 7), '0');
                break;
            case 'F': break;  // trailing zeros of the fraction are left out, and there is nothing else
            case 't': out += std::string_view(h < 12 ? "AM" : "PM").substr(0, run == 1 ? 1 : 2); break;
            case 'K': out += 'Z'; break;
            case 'z': out += run == 1 ? "+0" : run == 2 ? "+00" : "+00:00"; break;
            case '\'':
            case '"': {
                // Searches from i + 1 and ignores run, so an empty pair of quotes prints nothing.
                // An unclosed quote takes the rest of the pattern as its text.
                size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out += format.substr(i + 1, end - i - 1);
                i = std::min(end + 1, format.size());
                continue;
            }
            case '\\':
                // A backslash at the very end adds nothing; i then passes the end and the loop
                // stops.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            case '%':  // marks a one-letter custom pattern ("%d")
                i += 1;
                continue;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

double EngineDateTime::HoursBetween(DateTime a, DateTime b) {
    // Keeps fractions: 90 minutes give 1.5, whichever date comes first.
    return std::fabs(std::chrono::duration<double, std::ratio<3600>>(a - b).count());
}

DateTime EngineDateTime::Date() const {
    DateTime date;
    // The result can be ignored because TryParse sets the date on failure too.
    TryParse(value, date);
    return date;
}

void EngineDateTime::SetDate(DateTime date) { value = Format(date); }

void EngineDateTime::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EngineDateTime>("EngineDateTime")
        .Qualified("CorvaneCore.Utility.EngineDateTime", "CorvaneCore")
        .Field("value", &EngineDateTime::value);
}

}  // namespace CorvaneCore::Utility
