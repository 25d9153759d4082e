/*
 * Reads a binary object-graph stream into an NrbfGraph in one forward pass, followed by a pass
 * over the references. Parse reads the header and the top-level records; an object with slots left
 * to fill is pushed as a Frame, and Step fills one slot of the innermost frame at a time, so
 * nesting uses a vector and not the call stack. References are queued and checked by Resolve once
 * the end record has been read, which lets them point forward. Counts and sizes are charged
 * against the limits before the matching storage is filled. The caller's graph receives the result
 * only if everything succeeded.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <set>

#include "engine/serialization/NrbfFormat.h"

namespace engine {
namespace {

using nrbf::AcceptsObject;
using nrbf::AcceptsString;

// A reference met in a member or element slot, checked and resolved after the end record.
struct PendingReference {
    // The pointer stays valid because the graph's std::map does not move its entries when others
    // are added. The slot is kept as an index because the elements vector can reallocate while an
    // array is being read.
    NrbfObject* owner;
    size_t slot;
    int32_t target = 0;
    size_t offset;  // of the reference record, for the error text
};

// An object whose members or elements are still being read.
// The element count of an array of these lengths, saturating at a cap that the value budget refuses: a plain
// product would wrap round, and a huge array would pass the budget as a small one.
uint64_t ElementCount(const std::vector<int32_t>& lengths) {
    constexpr uint64_t CAP = uint64_t(1) << 40;
    uint64_t total = 1;
    for (int32_t length : lengths) {
        if (length <= 0) return 0;
        const auto l = static_cast<uint64_t>(length);
        // Dividing the cap avoids overflow in the product. Four lengths of 65536 would multiply to
        // 2^64 and wrap to 0; here the running total reaches 2^32 after two, and the third exceeds
        // CAP / l and pins it at 2^40.
        total = total > CAP / l ? CAP : std::min(total * l, CAP);
    }
    return total;
}

// `next` is the first slot not yet read and `total` the number of slots; Step pops the frame once
// they meet.
struct Frame {
    NrbfObject* object;
    uint64_t next = 0;
    uint64_t total = 0;
};

// Every read moves pos_ forward and returns false on failure, and callers pass that false straight
// up to Run. One Parser serves one stream, since Run moves its graph away.
class Parser {
public:
    // Both arguments are only referred to, so the bytes and the limits must outlive the parser.
    Parser(std::span<const uint8_t> bytes, const NrbfReadLimits& limits) : bytes_(bytes), limits_(limits) {}

    bool Run(NrbfGraph& graph, std::string& error);

private:
    // --- low level ---
    size_t Remaining() const { return bytes_.size() - pos_; }

    // Only the first message is kept. It names failAt_ when that is set and the current position
    // otherwise; returning false lets callers write `return Fail(...)`.
    bool Fail(std::string what) {
        if (error_.empty()) error_ = "NRBF: " + what + " at byte " + std::to_string(failAt_ ? failAt_ : pos_);
        return false;
    }
    bool Truncated() { return Fail("stream truncated"); }
    // A code up to 17 is a real record type in the wrong place, such as an end record inside an
    // object; a code such as 20 is no record type at all.
    bool FailRecord(uint8_t code) {
        bool known = code <= static_cast<uint8_t>(NrbfRecordType::ArraySingleString);
        return Fail((known ? "unexpected record type " : "unknown record type ") + std::to_string(code));
    }

    bool ReadU8(uint8_t& v) {
        if (Remaining() < 1) return Truncated();
        v = bytes_[pos_++];
        return true;
    }
    template <typename T>
    bool ReadLe(T& v) {
        if (Remaining() < sizeof(T)) return Truncated();
        // The value is put together byte by byte, lowest first, so the result does not depend on
        // the machine's byte order or alignment. Bytes 2C 01 00 00 give 0x012C, which is 300. The
        // unsigned type keeps the shifts clear of the sign bit.
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i) u |= std::make_unsigned_t<T>(bytes_[pos_ + i]) << (8 * i);
        pos_ += sizeof(T);
        v = static_cast<T>(u);
        return true;
    }
    bool ReadI32(int32_t& v) { return ReadLe(v); }

    bool ReadString(std::string& out) {
        uint32_t length = 0;
        // Bytes 96 01 give a length of 0x16 + (1 << 7) = 150.
        switch (nrbf::ReadLengthPrefix(bytes_, pos_, length)) {
            case nrbf::LengthPrefix::Read: break;
            case nrbf::LengthPrefix::Truncated: return Truncated();
            case nrbf::LengthPrefix::TooLong: return Fail("string length prefix longer than 31 bits");
        }
        if (length > limits_.maxStringBytes) return Fail("string of " + std::to_string(length) + " bytes over limit");
        if (length > Remaining()) return Fail("string length " + std::to_string(length) + " beyond the end");
        // By now the length is known to fit both the limit and the input, so the budget is charged
        // just before the copy is allocated.
        if (!ChargeText(length)) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // --- records ---
    bool CountRecord() {
        // Libraries and string objects count here too, not just classes and arrays.
        if (++records_ > limits_.maxObjects)
            return Fail("more than " + std::to_string(limits_.maxObjects) + " objects");
        return true;
    }
    bool ChargeValues(uint64_t count) {
        // values_ never exceeds the limit, so the subtraction cannot wrap, whereas adding a huge
        // count to values_ first might.
        if (count > limits_.maxValues - values_)
            return Fail("more than " + std::to_string(limits_.maxValues) + " values");
        values_ += count;
        return true;
    }
    // Text copied into the graph: a repeated class copies its metadata and a string met again through a
    // reference is copied into each place, so a short stream could otherwise ask for gigabytes.
    bool ChargeText(uint64_t bytes) {
        if (bytes > limits_.maxTextBytes - text_)
            return Fail("more than " + std::to_string(limits_.maxTextBytes) + " bytes of text");
        text_ += bytes;
        return true;
    }
    // Strings and graph objects share one set of ids, because a reference record carries only a
    // number and must lead to one of them.
    bool CheckNewId(int32_t id) {
        if (id == 0) return Fail("object id 0");
        if (graph_.objects.count(id) || strings_.count(id)) return Fail("duplicate object id " + std::to_string(id));
        return true;
    }
    // The start of every object record: counts the record and reads its id, which must be new.
    bool ReadNewObjectId(int32_t& id) {
        if (!CountRecord()) return false;
        size_t at = pos_;
        if (!ReadI32(id)) return false;
        // An error about the id should point at its first byte, while pos_ is already past it. The
        // override is cleared after the check so that later errors report their own position.
        failAt_ = at;
        if (!CheckNewId(id)) return false;
        failAt_ = 0;
        return true;
    }

    bool ReadLibrary();
    bool ReadLibraryId(std::string& name);
    bool ReadPrimitiveType(NrbfPrimitiveType& type);
    bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out);
    // A little-endian integer of type T into the value.
    template <class T>
    bool ReadInto(NrbfValue& out);
    bool ReadTypeInfos(std::vector<NrbfMember>& members);
    bool ReadAdditionalInfo(NrbfTypeInfo& info);
    bool ReadClass(NrbfRecordType record, NrbfObject*& object);
    bool ReadArray(NrbfRecordType record, NrbfObject*& object);
    bool ReadStringObject(int32_t& id, std::string*& text);
    bool StartObject(NrbfObject* object);
    bool ReadSlot(NrbfObject* owner, size_t slot, const NrbfTypeInfo& declared, NrbfValue& value, bool inArray,
                  uint64_t& filled);
    bool Step();
    bool Resolve();
    bool Parse();

    std::span<const uint8_t> bytes_;
    const NrbfReadLimits& limits_;
    size_t pos_ = 0;
    // The offset Fail reports in place of pos_; 0 means none. That is unambiguous, as offset 0 is
    // the header's first byte and no override is needed there.
    size_t failAt_ = 0;
    std::string error_;

    // frames_ and pending_ hold pointers to objects in this map, so no object may be erased while
    // parsing runs.
    NrbfGraph graph_;
    // Library ids are kept apart from object ids, so a library and an object may have the same
    // number.
    std::map<int32_t, std::string> libraries_;
    // String objects stay here and do not become graph objects; Resolve copies their text into the
    // slots that refer to them.
    std::map<int32_t, std::string> strings_;
    std::vector<PendingReference> pending_;
    // The open objects, outermost first. The last one is the object whose slots are being read
    // now.
    std::vector<Frame> frames_;
    size_t records_ = 0;
    uint64_t values_ = 0;
    uint64_t text_ = 0;
};

bool Parser::ReadLibrary() {
    int32_t id = 0;
    std::string name;
    if (!CountRecord() || !ReadI32(id) || !ReadString(name)) return false;
    // A library can be declared once only, and an empty name is refused because an empty library
    // name marks a system class in the graph.
    if (libraries_.count(id)) return Fail("duplicate library id " + std::to_string(id));
    if (name.empty()) return Fail("empty library name");
    libraries_.emplace(id, std::move(name));
    return true;
}

// The library must have been declared earlier in the stream; unlike object references, library ids
// cannot point forward.
bool Parser::ReadLibraryId(std::string& name) {
    size_t at = pos_;
    int32_t id = 0;
    if (!ReadI32(id)) return false;
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
        failAt_ = at;
        return Fail("undeclared library id " + std::to_string(id));
    }
    // Each use stores its own copy of the name, so each use is charged.
    if (!ChargeText(it->second.size())) return false;
    name = it->second;
    return true;
}

bool Parser::ReadPrimitiveType(NrbfPrimitiveType& type) {
    uint8_t code = 0;
    if (!ReadU8(code)) return false;
    // The enum has a fixed underlying type, so any byte can be cast before it is checked. Codes 1
    // to 16 except 4 pass, which refuses Null and String.
    type = static_cast<NrbfPrimitiveType>(code);
    if (!nrbf::IsValuePrimitive(type)) return Fail("invalid primitive type " + std::to_string(code));
    return true;
}

template <class T>
bool Parser::ReadInto(NrbfValue& out) {
    // T selects the variant alternative as well as the byte count: int8_t is stored as an SByte
    // and uint16_t as a UInt16, with no widening.
    T v{};
    if (!ReadLe(v)) return false;
    out = v;
    return true;
}

// Reads a bare value with no record type byte before it; the type comes from the member, the array
// or a typed primitive record.
bool Parser::ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out) {
    switch (type) {
        case NrbfPrimitiveType::Boolean: {
            uint8_t b = 0;
            if (!ReadU8(b)) return false;
            if (b > 1) return Fail("boolean byte " + std::to_string(b));
            out = b == 1;
            return true;
        }
        case NrbfPrimitiveType::Byte: {
            uint8_t v = 0;
            if (!ReadU8(v)) return false;
            out = v;
            return true;
        }
        case NrbfPrimitiveType::SByte: return ReadInto<int8_t>(out);
        case NrbfPrimitiveType::Char: {
            // One UTF-16 code unit as UTF-8: one to three bytes, shortest form, no surrogates.
            uint8_t b0 = 0;
            if (!ReadU8(b0)) return false;
            uint32_t c = 0;
            int extra = 0;
            // The first byte tells how many follow. E2 82 AC starts with 2 and two more bytes,
            // then becomes 0x82 and finally 0x20AC. A lead byte for four-byte text is refused,
            // since its character would not fit in one code unit.
            if (b0 < 0x80) c = b0;
            else if ((b0 & 0xE0) == 0xC0) c = b0 & 0x1F, extra = 1;
            else if ((b0 & 0xF0) == 0xE0) c = b0 & 0x0F, extra = 2;
            else return Fail("invalid char encoding");
            for (int i = 0; i < extra; ++i) {
                uint8_t b = 0;
                if (!ReadU8(b)) return false;
                if ((b & 0xC0) != 0x80) return Fail("invalid char encoding");
                c = (c << 6) | (b & 0x3F);
            }
            // Overlong forms are refused so that each character has a single encoding: C1 81 would
            // decode to 0x41, which belongs in one byte.
            if ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || !nrbf::IsValidChar(char16_t(c)))
                return Fail("invalid char encoding");
            out = static_cast<char16_t>(c);
            return true;
        }
        case NrbfPrimitiveType::Decimal: {
            NrbfDecimal v;
            if (!ReadString(v.text)) return false;
            if (!nrbf::IsDecimalText(v.text)) return Fail("invalid decimal text");
            out = std::move(v);
            return true;
        }
        case NrbfPrimitiveType::Double: {
            uint64_t bits = 0;
            if (!ReadLe(bits)) return false;
            // The bits are taken over unchanged, so negative zero and NaN are kept.
            out = std::bit_cast<double>(bits);
            return true;
        }
        case NrbfPrimitiveType::Single: {
            uint32_t bits = 0;
            if (!ReadLe(bits)) return false;
            out = std::bit_cast<float>(bits);
            return true;
        }
        case NrbfPrimitiveType::Int16: return ReadInto<int16_t>(out);
        case NrbfPrimitiveType::Int32: return ReadInto<int32_t>(out);
        case NrbfPrimitiveType::Int64: return ReadInto<int64_t>(out);
        case NrbfPrimitiveType::UInt16: return ReadInto<uint16_t>(out);
        case NrbfPrimitiveType::UInt32: return ReadInto<uint32_t>(out);
        case NrbfPrimitiveType::UInt64: return ReadInto<uint64_t>(out);
        case NrbfPrimitiveType::TimeSpan: {
            int64_t v = 0;
            if (!ReadLe(v)) return false;
            out = NrbfTimeSpan{v};
            return true;
        }
        case NrbfPrimitiveType::DateTime: {
            NrbfDateTime v;
            if (!ReadLe(v.raw)) return false;
            // Only the tick part is checked; the two kind bits are kept as they came.
            if (!nrbf::IsValidDateTime(v)) return Fail("DateTime out of range");
            out = v;
            return true;
        }
        default: return Fail("invalid primitive type " + std::to_string(int(type)));
    }
}

// binaryType must be set before the call, as it decides what follows: a primitive code, a class
// name, a class name with a library id, or nothing.
bool Parser::ReadAdditionalInfo(NrbfTypeInfo& info) {
    switch (info.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: return ReadPrimitiveType(info.primitiveType);
        case NrbfBinaryType::SystemClass:
            if (!ReadString(info.className)) return false;
            if (info.className.empty()) return Fail("empty class name");
            return true;
        case NrbfBinaryType::Class:
            if (!ReadString(info.className)) return false;
            if (info.className.empty()) return Fail("empty class name");
            return ReadLibraryId(info.libraryName);
        default: return true;
    }
}

bool Parser::ReadTypeInfos(std::vector<NrbfMember>& members) {
    // Each member needs at least its type byte, so too long a list fails before the loop.
    if (members.size() > Remaining()) return Truncated();
    for (auto& member : members) {
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (code > 7) return Fail("invalid binary type " + std::to_string(code));
        member.type.binaryType = static_cast<NrbfBinaryType>(code);
    }
    // The stream lists all the type codes first and then all the extra information, hence two
    // loops. For an Int32 and a String member the bytes are 0, 1, 8: the 8 belongs to the first
    // member and the second has nothing more.
    for (auto& member : members)
        if (!ReadAdditionalInfo(member.type)) return false;
    return true;
}

// Reads the class's description only. The object enters the graph with null member values, which
// Step or ReadSlot fills in afterwards.
bool Parser::ReadClass(NrbfRecordType record, NrbfObject*& object) {
    int32_t id = 0;
    if (!ReadNewObjectId(id)) return false;

    NrbfObject built;
    built.id = id;
    built.kind = NrbfObjectKind::Class;
    if (record == NrbfRecordType::ClassWithId) {
        int32_t metadataId = 0;
        size_t at = pos_;
        if (!ReadI32(metadataId)) return false;
        // The new object is not in the graph yet, so it cannot name itself as its own metadata. An
        // array's id is refused as well.
        const NrbfObject* meta = graph_.Get(metadataId);
        if (!meta || !meta->IsClass()) {
            failAt_ = at;
            return Fail("class metadata id " + std::to_string(metadataId) + " not defined earlier");
        }
        // The names about to be copied are added up and charged first. A short record can repeat a
        // class with long names, so the input size does not bound the copies.
        uint64_t text = meta->className.size() + meta->libraryName.size();
        for (const auto& m : meta->members) text += m.name.size() + m.type.className.size() + m.type.libraryName.size();
        if (!ChargeText(text)) return false;
        built.className = meta->className;
        built.libraryName = meta->libraryName;
        built.members.reserve(meta->members.size());
        // Names and types are taken over but values start as null, since this object's own values
        // follow in the stream.
        for (const auto& m : meta->members) built.members.push_back({m.name, m.type, {}});
    } else {
        int32_t count = 0;
        if (!ReadString(built.className) || !ReadI32(count)) return false;
        if (built.className.empty()) return Fail("empty class name");
        // Every member takes at least its one-byte name length.
        if (count < 0 || static_cast<size_t>(count) > Remaining())
            return Fail("member count " + std::to_string(count) + " does not fit");
        built.members.resize(static_cast<size_t>(count));
        for (auto& member : built.members)
            if (!ReadString(member.name)) return false;
        // Classes have a handful of members: a scan finds a repeat without building a set per object; a long
        // list (only a hostile stream has one) is checked through a set so that the check stays linear-time.
        const auto& members = built.members;
        if (members.size() <= 16) {
            for (size_t i = 0; i < members.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[j].name == members[i].name)
                        return Fail("duplicate member name \"" + members[i].name + "\"");
        } else {
            // The set's views point into the member names, so `members` must not change while the
            // set is in use.
            std::set<std::string_view> names;
            for (const auto& member : members)
                if (!names.insert(member.name).second) return Fail("duplicate member name \"" + member.name + "\"");
        }
        // Untyped members keep the default Object type, so Step hands each one to ReadSlot, where
        // a primitive has to arrive as a typed primitive record.
        bool typed = record == NrbfRecordType::SystemClassWithMembersAndTypes ||
                     record == NrbfRecordType::ClassWithMembersAndTypes;
        // Without type information every member value is a record of its own.
        if (typed && !ReadTypeInfos(built.members)) return false;
        bool system = record == NrbfRecordType::SystemClassWithMembers ||
                      record == NrbfRecordType::SystemClassWithMembersAndTypes;
        // The library id comes after the type information, so this read cannot move up. System
        // classes have none and keep an empty library name.
        if (!system && !ReadLibraryId(built.libraryName)) return false;
    }
    if (!ChargeValues(built.members.size())) return false;
    // ReadNewObjectId has ruled out a duplicate and nothing has been added since, so this inserts.
    // The address of the map entry then stays the same for frames_ and pending_.
    auto [it, inserted] = graph_.objects.emplace(id, std::move(built));
    object = &it->second;
    return true;
}

// Primitive elements are read here in full. For other element types only the header is read, and
// StartObject queues the elements for Step.
bool Parser::ReadArray(NrbfRecordType record, NrbfObject*& object) {
    int32_t id = 0;
    if (!ReadNewObjectId(id)) return false;

    NrbfObject built;
    built.id = id;
    built.kind = NrbfObjectKind::Array;
    uint64_t total = 1;
    if (record == NrbfRecordType::BinaryArray) {
        uint8_t arrayType = 0;
        int32_t rank = 0;
        if (!ReadU8(arrayType) || !ReadI32(rank)) return false;
        if (arrayType > 5) return Fail("invalid array type " + std::to_string(arrayType));
        built.arrayType = static_cast<NrbfArrayType>(arrayType);
        bool rectangular =
            built.arrayType == NrbfArrayType::Rectangular || built.arrayType == NrbfArrayType::RectangularOffset;
        // Only the two rectangular kinds may have more than one dimension; a jagged array has a
        // single dimension whose elements are arrays themselves.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1))
            return Fail("invalid array rank " + std::to_string(rank));
        built.lengths.resize(static_cast<size_t>(rank));
        for (auto& length : built.lengths) {
            if (!ReadI32(length)) return false;
            if (length < 0) return Fail("negative array length");
        }
        total = ElementCount(built.lengths);
        bool offset = built.arrayType == NrbfArrayType::SingleOffset ||
                      built.arrayType == NrbfArrayType::JaggedOffset ||
                      built.arrayType == NrbfArrayType::RectangularOffset;
        // All the lower bounds follow all the lengths. They are stored with the array and do not
        // affect its element count.
        if (offset) {
            built.lowerBounds.resize(static_cast<size_t>(rank));
            for (auto& bound : built.lowerBounds)
                if (!ReadI32(bound)) return false;
        }
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (code > 7) return Fail("invalid binary type " + std::to_string(code));
        built.elementType.binaryType = static_cast<NrbfBinaryType>(code);
        if (!ReadAdditionalInfo(built.elementType)) return false;
    } else {
        int32_t length = 0;
        if (!ReadI32(length)) return false;
        if (length < 0) return Fail("negative array length");
        // The three short array records have one dimension and no bounds, so arrayType keeps its
        // default of Single.
        built.lengths = {length};
        total = static_cast<uint64_t>(length);
        if (record == NrbfRecordType::ArraySinglePrimitive) {
            built.elementType.binaryType = NrbfBinaryType::Primitive;
            if (!ReadPrimitiveType(built.elementType.primitiveType)) return false;
        } else {
            built.elementType.binaryType =
                record == NrbfRecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
        }
    }
    // With 100 bytes left, an Int32 array may claim at most 100 / 4 = 25 elements. Dividing what
    // is left avoids multiplying a large claimed count.
    bool primitive = built.elementType.binaryType == NrbfBinaryType::Primitive;
    // Raw primitive elements must fit in what is left; record elements may be null runs, so their claim is
    // only charged against the value budget, and storage grows as elements actually arrive.
    if (primitive && total > Remaining() / nrbf::MinPrimitiveSize(built.elementType.primitiveType))
        return Fail("array length " + std::to_string(total) + " beyond the end");
    if (!ChargeValues(total)) return false;
    // The reservation is bounded by the bytes left: a claim of a million elements with 50 bytes to
    // go reserves 50. Null runs can fill more slots than that, and the vector then grows.
    built.elements.reserve(static_cast<size_t>(std::min<uint64_t>(total, Remaining())));
    auto [it, inserted] = graph_.objects.emplace(id, std::move(built));
    object = &it->second;
    if (primitive) {
        for (uint64_t i = 0; i < total; ++i) {
            NrbfValue value;
            if (!ReadPrimitive(object->elementType.primitiveType, value)) return false;
            object->elements.push_back(std::move(value));
        }
    }
    return true;
}

bool Parser::ReadStringObject(int32_t& id, std::string*& text) {
    if (!ReadNewObjectId(id)) return false;
    std::string value;
    if (!ReadString(value)) return false;
    // The returned pointer leads into the map entry, which stays in place when more strings are
    // added.
    text = &strings_.emplace(id, std::move(value)).first->second;
    return true;
}

// Queues the members or record elements of a new object; nesting is bounded so that hostile input cannot
// make the stack (or the frames) grow without end.
bool Parser::StartObject(NrbfObject* object) {
    uint64_t total = 0;
    if (object->IsClass()) total = object->members.size();
    else if (object->elementType.binaryType == NrbfBinaryType::Primitive) return true;  // read already
    else total = ElementCount(object->lengths);  // charged when the array was read, so small
    // An object without slots gets no frame, as there is nothing for Step to read.
    if (total == 0) return true;
    if (frames_.size() >= limits_.maxDepth)
        return Fail("objects nested deeper than " + std::to_string(limits_.maxDepth));
    frames_.push_back({object, 0, total});
    return true;
}

// Reads the value of one member or element slot whose declared type is not Primitive. `filled` is how many
// slots the record covers (more than one for a null run in an array).
bool Parser::ReadSlot(NrbfObject* owner, size_t slot, const NrbfTypeInfo& declared, NrbfValue& value, bool inArray,
                      uint64_t& filled) {
    filled = 1;
    // A library record fills no slot, so the loop goes on until a record supplies the value.
    for (;;) {
        size_t at = pos_;
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        auto record = static_cast<NrbfRecordType>(code);
        // Sets the error position back to the record's type byte, since part of the record may
        // have been read by then.
        auto mistyped = [&](const char* what) {
            failAt_ = at;
            return Fail(std::string(what) + " in a slot of type " + nrbf::BinaryTypeName(declared.binaryType));
        };
        switch (record) {
            case NrbfRecordType::BinaryLibrary:
                // Standard writers declare a library just before its first use, even between member values.
                if (!ReadLibrary()) return false;
                continue;
            case NrbfRecordType::ObjectNull: value = std::monostate{}; return true;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: {
                // Step ignores `filled` for class members, so a run there would lose its count.
                if (!inArray) return mistyped("null run");
                uint64_t count = 0;
                if (record == NrbfRecordType::ObjectNullMultiple256) {
                    uint8_t n = 0;
                    if (!ReadU8(n)) return false;
                    count = n;
                } else {
                    int32_t n = 0;
                    if (!ReadI32(n)) return false;
                    if (n < 0) return Fail("negative null count");
                    count = static_cast<uint64_t>(n);
                }
                // The last frame is the array itself: Step has not advanced it yet and nothing has
                // been pushed. With 10 slots and next at 7, a run may cover at most 3. A run of 0
                // is refused, as it would not fill the current slot.
                const Frame& frame = frames_.back();
                if (count == 0 || count > frame.total - frame.next)
                    return Fail("null run of " + std::to_string(count) + " does not fit the array");
                value = std::monostate{};
                filled = count;
                return true;
            }
            case NrbfRecordType::MemberReference: {
                if (declared.binaryType == NrbfBinaryType::Primitive) return mistyped("reference");
                int32_t target = 0;
                if (!ReadI32(target)) return false;
                if (target <= 0) {
                    failAt_ = at;
                    return Fail("reference to invalid id " + std::to_string(target));
                }
                // The link is provisional. Its target may not have been read yet, so Resolve
                // checks it later and replaces it with text if it leads to a string.
                value = NrbfRef{target};
                pending_.push_back({owner, slot, target, at});
                return true;
            }
            case NrbfRecordType::BinaryObjectString: {
                if (!AcceptsString(declared)) return mistyped("string");
                int32_t id = 0;
                std::string* text = nullptr;
                if (!ReadStringObject(id, text)) return false;
                if (!ChargeText(text->size())) return false;  // the value is a second copy
                // The text is copied and not moved because later references may need the entry in
                // strings_.
                value = *text;
                return true;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
                // Only an Object slot can hold a primitive of a kind not fixed in advance, so the
                // record names the kind before the value.
                if (declared.binaryType != NrbfBinaryType::Object) return mistyped("primitive");
                NrbfPrimitiveType type = NrbfPrimitiveType::None;
                return ReadPrimitiveType(type) && ReadPrimitive(type, value);
            }
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: {
                if (declared.binaryType == NrbfBinaryType::String) return mistyped("object");
                // Check the depth before reading, so that a deep chain is refused before it builds anything.
                if (frames_.size() >= limits_.maxDepth)
                    return Fail("objects nested deeper than " + std::to_string(limits_.maxDepth));
                NrbfObject* object = nullptr;
                // BinaryArray is tested separately because its code, 7, lies apart from the other
                // array codes, 15 to 17.
                bool isArray = code >= static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive) ||
                               record == NrbfRecordType::BinaryArray;
                if (!(isArray ? ReadArray(record, object) : ReadClass(record, object))) return false;
                // This check has to wait until the record is read, since an array's element type
                // is not known before.
                if (!AcceptsObject(declared, *object)) return mistyped(isArray ? "array" : "class object");
                object->valueType = true;  // written inline: it is a value of its owner
                // The target is already in the graph and its type has been checked, so this link
                // needs no entry in pending_.
                value = NrbfRef{object->id};
                // The nested object's slots are not read here. Its frame goes on top, and the
                // owner's next slot waits until that frame is popped.
                return StartObject(object);
            }
            default: failAt_ = at; return FailRecord(code);
        }
    }
}

// One unit of work: a top-level record when no object is open, else the next slot of the innermost object.
bool Parser::Step() {
    // Parse calls this only while a frame is open, so back() is valid.
    Frame& frame = frames_.back();
    if (frame.next >= frame.total) {
        frames_.pop_back();
        return true;
    }
    NrbfObject* object = frame.object;
    size_t slot = static_cast<size_t>(frame.next);
    if (object->IsClass()) {
        NrbfMember& member = object->members[slot];
        ++frame.next;  // before reading: the read may push a frame and move `frame`
        // A declared primitive is stored as bare bytes without a record type, so it must not go
        // through ReadSlot.
        if (member.type.binaryType == NrbfBinaryType::Primitive)
            return ReadPrimitive(member.type.primitiveType, member.value);
        uint64_t filled = 0;
        return ReadSlot(object, slot, member.type, member.value, false, filled);
    }
    size_t frameIndex = frames_.size() - 1;  // `frame` may move when the element pushes a frame of its own
    uint64_t filled = 0;
    // The array's size equals `next` at this point, so the new element is the one at `slot`.
    // ReadSlot adds nothing to this vector, which keeps the reference to back() valid.
    object->elements.emplace_back();
    if (!ReadSlot(object, slot, object->elementType, object->elements.back(), true, filled)) return false;
    frames_[frameIndex].next += filled;
    // The first null of a run is in place already and the others are added here. With next at 2, a
    // run of 3 moves it to 5 and adds two elements, so size and `next` agree again.
    for (uint64_t i = 1; i < filled; ++i) object->elements.emplace_back();
    return true;
}

// Runs after the end record, when all objects and strings are known, so the order in which they
// appeared no longer matters.
bool Parser::Resolve() {
    for (const auto& ref : pending_) {
        // The slot is looked up afresh, because the vector may have moved since the reference was
        // queued.
        NrbfValue& value = ref.owner->IsClass() ? ref.owner->members[ref.slot].value : ref.owner->elements[ref.slot];
        const NrbfTypeInfo& declared =
            ref.owner->IsClass() ? ref.owner->members[ref.slot].type : ref.owner->elementType;
        failAt_ = ref.offset;
        if (auto text = strings_.find(ref.target); text != strings_.end()) {
            if (!AcceptsString(declared))
                return Fail("reference to string " + std::to_string(ref.target) + " mistyped");
            // Each reference to a string makes another copy of its text, so each is charged, even
            // when many share one target.
            if (!ChargeText(text->second.size())) return false;
            value = text->second;
            continue;
        }
        // For an object target the stored NrbfRef is already right; only its existence and type
        // remain to be checked.
        const NrbfObject* target = graph_.Get(ref.target);
        if (!target) return Fail("dangling reference to id " + std::to_string(ref.target));
        if (!AcceptsObject(declared, *target))
            return Fail("reference to id " + std::to_string(ref.target) + " mistyped for a slot of type " +
                        nrbf::BinaryTypeName(declared.binaryType));
    }
    failAt_ = 0;
    return true;
}

bool Parser::Parse() {
    uint8_t code = 0;
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!ReadU8(code)) return false;
    if (code != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
        return Fail("stream does not start with a header record");
    // headerId is read just to move past it; nothing depends on its value.
    if (!ReadI32(rootId) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor)) return false;
    if (major != 1 || minor != 0)
        return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    // 0 is refused because NrbfGraph uses it to mean that no root is set.
    if (rootId == 0) return Fail("root id 0");

    for (;;) {
        // Open objects come first: while a frame remains, the next bytes are slot contents and not
        // a top-level record. An end record met there is therefore refused by ReadSlot.
        if (!frames_.empty()) {
            if (!Step()) return false;
            continue;
        }
        size_t at = pos_;
        if (!ReadU8(code)) return false;
        auto record = static_cast<NrbfRecordType>(code);
        NrbfObject* object = nullptr;
        // Only MessageEnd leaves the switch by a break and so reaches the break that ends the
        // loop; the other cases continue or return.
        switch (record) {
            case NrbfRecordType::MessageEnd: break;
            case NrbfRecordType::BinaryLibrary:
                if (!ReadLibrary()) return false;
                continue;
            case NrbfRecordType::BinaryObjectString: {
                int32_t id = 0;
                std::string* text = nullptr;
                if (!ReadStringObject(id, text)) return false;
                // A top-level string fills no slot. It is kept in strings_ for references to find.
                continue;
            }
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                if (!ReadClass(record, object) || !StartObject(object)) return false;
                continue;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                if (!ReadArray(record, object) || !StartObject(object)) return false;
                continue;
            default: failAt_ = at; return FailRecord(code);
        }
        break;  // MessageEnd
    }
    if (Remaining() != 0) return Fail(std::to_string(Remaining()) + " bytes after the end record");
    if (!Resolve()) return false;
    // Strings are not in the graph, so without this test a string root would be reported as
    // missing.
    if (strings_.count(rootId)) return Fail("root object is a string");
    if (!graph_.Get(rootId)) return Fail("root object " + std::to_string(rootId) + " missing");
    graph_.rootId = rootId;
    return true;
}

bool Parser::Run(NrbfGraph& out, std::string& error) {
    if (!Parse()) {
        // On failure the caller's graph is emptied, so neither its earlier contents nor a
        // half-read graph can be taken for a result.
        out.Clear();
        error = error_.empty() ? "NRBF: invalid stream" : error_;
        return false;
    }
    out = std::move(graph_);
    error.clear();
    return true;
}

}  // namespace

bool NrbfReader::Read(std::span<const uint8_t> bytes, NrbfGraph& out, std::string& error) {
    // The default limits are a temporary that lasts until this call returns, which covers the
    // whole life of the parser referring to them.
    return Read(bytes, NrbfReadLimits{}, out, error);
}

bool NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits, NrbfGraph& out,
                      std::string& error) {
    Parser parser(bytes, limits);
    return parser.Run(out, error);
}

}  // namespace engine
