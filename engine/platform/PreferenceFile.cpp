/*
 * Turns preference entries into length-prefixed text and back. Parse walks the text once through a
 * small cursor class, taking one entry per loop turn until the trailer, and hands over the map
 * only when the trailer's count matches. Serialise writes the same grammar, so a change to one
 * side needs the matching change in the other.
 */
#include "engine/platform/PreferenceFile.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view HEADER = "ulorra-prefs 1\n";

class PreferenceReader {
public:
    explicit PreferenceReader(std::string_view data) : data_(data) {}

    // Consumes the text only on a full match, so a caller may try one literal and then another at
    // the same place. Near the end substr gives a shorter piece, which compares unequal.
    bool Literal(std::string_view text) {
        if (data_.substr(pos_, text.size()) != text) return false;
        pos_ += text.size();
        return true;
    }

    bool Length(std::size_t& out) {
        std::size_t start = pos_;
        uint64_t value = 0;
        while (pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9') {
            // A thirteenth digit is refused, which keeps the value far below the uint64_t limit.
            if (pos_ - start >= 12) return false;
            value = value * 10 + static_cast<uint64_t>(data_[pos_] - '0');
            ++pos_;
        }
        // No valid length or entry count can exceed the file's own size, so the bound also makes
        // the cast to size_t lossless.
        if (pos_ == start || value > data_.size()) return false;
        out = static_cast<std::size_t>(value);
        return true;
    }

    bool Bytes(std::size_t count, std::string& out) {
        // Compares with what is left instead of adding to pos_, as a sum could wrap around.
        if (count > data_.size() - pos_) return false;
        out.assign(data_.substr(pos_, count));
        pos_ += count;
        return true;
    }

    bool Int(int32_t& out) {
        std::size_t end = pos_;
        if (end < data_.size() && data_[end] == '-') ++end;
        while (end < data_.size() && data_[end] >= '0' && data_[end] <= '9') ++end;
        const char* first = data_.data() + pos_;
        const char* last = data_.data() + end;
        // from_chars does the range check: 2147483647 passes, 2147483648 fails, and so does a lone
        // "-".
        auto result = std::from_chars(first, last, out);
        if (result.ec != std::errc() || result.ptr != last) return false;
        pos_ = end;
        return true;
    }

    char Peek() const { return pos_ < data_.size() ? data_[pos_] : '\0'; }
    bool AtEnd() const { return pos_ == data_.size(); }
    std::size_t Position() const { return pos_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace

bool PreferenceFile::Parse(std::string_view data, Entries& out, std::string& error) {
    PreferenceReader reader(data);
    if (!reader.Literal(HEADER)) {
        error = "unknown header";
        return false;
    }
    Entries entries;
    while (true) {
        // Errors name the byte where the entry starts, not the one that failed.
        std::size_t at = reader.Position();
        auto fail = [&](const char* what) {
            error = std::string(what) + " at byte " + std::to_string(at);
            return false;
        };
        if (reader.Literal("end ")) {
            std::size_t count = 0;
            // Bytes after the trailer make the whole file invalid.
            if (!reader.Length(count) || !reader.Literal("\n") || !reader.AtEnd()) return fail("bad trailer");
            if (count != entries.size()) return fail("entry count does not match");
            out = std::move(entries);
            return true;
        }
        char kind = reader.Peek();
        if (kind != 'i' && kind != 's') {
            // Peek gives '\0' both at the end and for a real zero byte; AtEnd tells them apart.
            return fail(reader.AtEnd() ? "file ends before its trailer" : "unknown entry");
        }
        // The result can be ignored: without the space the cursor stays on the letter, and Length
        // then fails as a bad key.
        reader.Literal(kind == 'i' ? "i " : "s ");
        std::size_t keyLength = 0;
        std::string key;
        if (!reader.Length(keyLength) || !reader.Literal(":") || !reader.Bytes(keyLength, key) ||
            !reader.Literal(" ")) {
            return fail("bad key");
        }
        Value value;
        if (kind == 'i') {
            int32_t number = 0;
            if (!reader.Int(number)) return fail("bad int value");
            value = number;
        } else {
            std::size_t valueLength = 0;
            std::string text;
            if (!reader.Length(valueLength) || !reader.Literal(":") || !reader.Bytes(valueLength, text)) {
                return fail("bad string value");
            }
            value = std::move(text);
        }
        if (!reader.Literal("\n")) return fail("entry not terminated");
        if (!entries.emplace(std::move(key), std::move(value)).second) return fail("duplicate key");
    }
}

std::string PreferenceFile::Serialise(const Entries& entries) {
    // Only an estimate to save reallocations; the string still grows if it is low.
    std::size_t size = HEADER.size() + 32;
    for (const auto& [key, value] : entries) {
        size += key.size() + 40;
        if (const auto* text = std::get_if<std::string>(&value)) size += text->size();
    }
    std::string out;
    out.reserve(size);
    out += HEADER;
    // Key "vol" with the int 7 becomes "i 3:vol 7".
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            out += "i ";
            out += std::to_string(key.size());
            out += ':';
            out += key;
            out += ' ';
            out += std::to_string(*number);
        } else {
            const auto& text = std::get<std::string>(value);
            out += "s ";
            out += std::to_string(key.size());
            out += ':';
            out += key;
            out += ' ';
            out += std::to_string(text.size());
            out += ':';
            out += text;
        }
        out += '\n';
    }
    out += "end ";
    out += std::to_string(entries.size());
    out += '\n';
    return out;
}

}  // namespace engine
