#include "core/versioning/EngineDateTime.h"

#include <cmath>
#include <cstdio>

namespace CorvaneCore::Utility {
namespace {

bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime EngineDateTime::ZeroDate() {
    using namespace std::chrono;
    return sys_days{year{1} / January / 1};
}

bool EngineDateTime::TryParse(std::string_view t, DateTime& date) {
    using namespace std::chrono;
    date = ZeroDate();
    // yyyy-MM-ddTHH:mm:ss
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return false;
    int y, mo, d, h, mi, s;
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d) || !Digits(t, 11, 2, h) ||
        !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s))
        return false;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return false;
    date = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

std::string EngineDateTime::Format(DateTime date) {
    using namespace std::chrono;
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

double EngineDateTime::HoursBetween(DateTime a, DateTime b) {
    return std::fabs(std::chrono::duration<double, std::ratio<3600>>(a - b).count());
}

DateTime EngineDateTime::Date() const {
    DateTime date;
    TryParse(value, date);
    return date;
}

void EngineDateTime::SetDate(DateTime date) { value = Format(date); }

}  // namespace CorvaneCore::Utility
