#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The text form of the preference store's file. All lengths are byte counts in decimal, so keys and values may
// hold any bytes, newlines included:
//   ulorra-prefs 1\n
//   i <key length>:<key> <int32>\n
//   s <key length>:<key> <value length>:<value>\n
//   end <entry count>\n
// The trailer makes a file cut short by a full disk or a copy tool detectable.
class PreferenceFile {
public:
    using Value = std::variant<int32_t, std::string>;
    using Entries = std::map<std::string, Value>;

    // Reads a whole file. On failure `error` says what and where, and `out` is left untouched.
    static bool Parse(std::string_view data, Entries& out, std::string& error);
    // The file text of the entries, in key order; Parse gives the same entries back.
    static std::string Serialise(const Entries& entries);
};

}  // namespace engine
