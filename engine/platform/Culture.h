#pragma once

#include <string>
#include <string_view>

namespace engine {

// A language (and optionally its script and region) named by a standard tag: "en", "de-DE", "zh-Hant-TW". Tags
// compare without regard to case and without falling back: "en-GB" is not "en". Known are the two-letter
// languages of ISO 639-1, each with an optional four-letter script and a two-letter or three-digit region.
class Culture {
public:
    Culture() = default;

    // False, with `error` saying why, for a tag that names no known culture.
    static bool TryGet(std::string_view tag, Culture& out, std::string& error);
    static Culture English();

    // The tag in its usual spelling: language in lower case, script capitalised, region in upper case.
    const std::string& Name() const { return name_; }
    bool IsValid() const { return !name_.empty(); }
    friend bool operator==(const Culture& a, const Culture& b) { return a.name_ == b.name_; }
    friend bool operator<(const Culture& a, const Culture& b) { return a.name_ < b.name_; }

private:
    std::string name_;
};

}  // namespace engine
