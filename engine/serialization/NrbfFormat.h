#pragma once

#include <span>

#include "engine/serialization/Nrbf.h"

// Rules of the stream format shared by NrbfReader and NrbfWriter, so that the writer never produces a stream the
// reader refuses.

namespace engine::nrbf {

// A string's length prefix: the byte length in groups of seven bits, lowest first, each group but the last with its
// high bit set; at most five bytes and 31 bits.
enum class LengthPrefix { Read, Truncated, TooLong };

// Reads the prefix at `pos` into `length` and moves `pos` past it; on failure `pos` is left inside the prefix.
inline LengthPrefix ReadLengthPrefix(std::span<const uint8_t> bytes, size_t& pos, uint32_t& length) {
    length = 0;
    for (int i = 0;; ++i) {
        if (pos >= bytes.size()) return LengthPrefix::Truncated;
        const uint8_t b = bytes[pos];
        if (i == 4 && b > 0x07) return LengthPrefix::TooLong;
        ++pos;
        length |= uint32_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) return LengthPrefix::Read;
    }
}

// Appends the string with its length prefix; the caller keeps its length within 31 bits.
inline void AppendLengthPrefixed(std::vector<uint8_t>& out, std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        out.push_back(length ? b | 0x80 : b);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
}

// Largest DateTime tick count (9999-12-31 23:59:59.9999999).
constexpr int64_t MAX_DATETIME_TICKS = 3155378975999999999LL;

// Primitive codes that may appear in member and array type information (Null and String belong to remoting
// messages only).
inline bool IsValuePrimitive(NrbfPrimitiveType type) {
    auto code = static_cast<uint8_t>(type);
    return code >= 1 && code <= 16 && code != 4;
}

// Fewest bytes one raw value of the type occupies.
inline size_t MinPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

// Invariant decimal text: optional '-', digits, optional '.' and digits; at most 29 significant digits plus a
// scale, so a short bound on the length is enough.
inline bool IsDecimalText(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    size_t i = 0;
    if (text[0] == '-') ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    ++i;
    size_t fraction = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    return fraction > 0 && i == text.size();
}

inline bool IsValidChar(char16_t c) { return c < 0xD800 || c > 0xDFFF; }

inline bool IsValidDateTime(NrbfDateTime value) { return value.Ticks() <= MAX_DATETIME_TICKS; }

// Whether an object may fill a slot of the declared type (strings are checked apart: only String and Object
// slots take them).
inline bool AcceptsObject(const NrbfTypeInfo& declared, const NrbfObject& target) {
    switch (declared.binaryType) {
        case NrbfBinaryType::Object:
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class: return true;  // derived classes and arrays ("World[]") are allowed
        case NrbfBinaryType::ObjectArray:
            return target.IsArray() && target.elementType.binaryType == NrbfBinaryType::Object;
        case NrbfBinaryType::StringArray:
            return target.IsArray() && target.elementType.binaryType == NrbfBinaryType::String;
        case NrbfBinaryType::PrimitiveArray:
            return target.IsArray() && target.elementType.binaryType == NrbfBinaryType::Primitive &&
                   target.elementType.primitiveType == declared.primitiveType;
        default: return false;
    }
}

inline bool AcceptsString(const NrbfTypeInfo& declared) {
    return declared.binaryType == NrbfBinaryType::String || declared.binaryType == NrbfBinaryType::Object;
}

inline const char* BinaryTypeName(NrbfBinaryType type) {
    switch (type) {
        case NrbfBinaryType::Primitive: return "Primitive";
        case NrbfBinaryType::String: return "String";
        case NrbfBinaryType::Object: return "Object";
        case NrbfBinaryType::SystemClass: return "SystemClass";
        case NrbfBinaryType::Class: return "Class";
        case NrbfBinaryType::ObjectArray: return "ObjectArray";
        case NrbfBinaryType::StringArray: return "StringArray";
        case NrbfBinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "?";
}

}  // namespace engine::nrbf
