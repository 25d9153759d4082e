/*
 * Checks culture tags and rewrites them in one spelling. A tag is split at '-' or '_', its
 * language is looked up in a fixed table, and an optional script and region are then accepted in
 * that order. Since the name is normalised here, comparing cultures is a plain string comparison.
 */
#include "engine/platform/Culture.h"

#include <cctype>
#include <vector>

namespace engine {
namespace {

// ISO 639-1, two letters each.
constexpr std::string_view LANGUAGES =
    "aa ab ae af ak am an ar as av ay az ba be bg bh bi bm bn bo br bs ca ce ch co cr cs cu cv cy da de dv dz ee el "
    "en eo es et eu fa ff fi fj fo fr fy ga gd gl gn gu gv ha he hi ho hr ht hu hy hz ia id ie ig ii ik io is it iu "
    "ja jv ka kg ki kj kk kl km kn ko kr ks ku kv kw ky la lb lg li ln lo lt lu lv mg mh mi mk ml mn mr ms mt my na "
    "nb nd ne ng nl nn no nr nv ny oc oj om or os pa pi pl ps pt qu rm rn ro ru rw sa sc sd se sg si sk sl sm sn so "
    "sq sr ss st su sv sw ta te tg th ti tk tl tn to tr ts tt tw ty ug uk ur uz ve vi vo wa wo xh yi yo za zh zu";

// True for empty text, so callers test the length as well. The unsigned type is needed because the
// ctype functions do not accept negative chars other than EOF.
bool AllOf(std::string_view text, int (*test)(int)) {
    for (unsigned char c : text)
        if (!test(c)) return false;
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool KnownLanguage(const std::string& code) {
    // Entries are two letters and a space, so a step of 3 never matches across two codes. The code
    // must already be in lower case.
    for (size_t i = 0; i + 2 <= LANGUAGES.size(); i += 3)
        if (LANGUAGES.substr(i, 2) == code) return true;
    return false;
}

}  // namespace

bool Culture::TryGet(std::string_view tag, Culture& out, std::string& error) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one past the end to push the last part. An empty tag yields one empty part, which the
    // length check refuses.
    for (size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '-' || tag[i] == '_') {
            parts.push_back(tag.substr(start, i - start));
            start = i + 1;
        }
    }
    const auto fail = [&] {
        error = "Culture is not supported: '" + std::string(tag) + "' is not a known culture tag.";
        return false;
    };
    if (parts.empty() || parts.size() > 3 || parts[0].size() != 2 || !AllOf(parts[0], std::isalpha)) return fail();
    std::string name = Lower(parts[0]);
    if (!KnownLanguage(name)) return fail();
    size_t next = 1;
    // "ZH_hant_tw" becomes "zh", then "zh-Hant", then "zh-Hant-TW"; in "zh-TW" the second part is
    // too short for a script and is tried as a region.
    if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], std::isalpha)) {
        std::string script = Lower(parts[next]);
        script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        name += "-" + script;
        ++next;
    }
    if (next < parts.size()) {
        const std::string_view region = parts[next];
        const bool letters = region.size() == 2 && AllOf(region, std::isalpha);
        const bool digits = region.size() == 3 && AllOf(region, std::isdigit);
        if (!letters && !digits) return fail();
        name += "-" + Upper(region);
        ++next;
    }
    // Refuses leftovers such as the "GB" of "en-US-GB". Until this point `out` is untouched, so a
    // failure leaves the caller's culture as it was.
    if (next != parts.size()) return fail();
    out.name_ = std::move(name);
    return true;
}

Culture Culture::English() {
    Culture english;
    english.name_ = "en";
    return english;
}

}  // namespace engine
