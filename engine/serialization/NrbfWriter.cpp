/*
 * Serializes an object graph into one binary stream with a work queue and a frame stack instead of
 * recursion. The root is queued first; writing its slots queues every other object that is written
 * by reference, while value-type objects are written in place. Each queued object's record header
 * goes out first, then Step walks its slots until the frame stack is empty, so inline objects land
 * exactly where their slot is. Libraries, strings and class layouts are remembered so that repeats
 * can refer back to them. Bytes gather in a private buffer that reaches the caller only after the
 * end record passes the size check.
 */
#include "engine/serialization/NrbfWriter.h"

#include <bit>
#include <deque>
#include <set>
#include <unordered_map>

#include "engine/serialization/NrbfFormat.h"

namespace engine {
namespace {

using nrbf::AcceptsObject;
using nrbf::AcceptsString;

// Value-type objects nest inline; a deeper chain can only be a cycle or a mistake.
constexpr size_t MAX_INLINE_DEPTH = 32;

// An object whose header is already in the buffer and whose slots are still being written. next is
// the index of the next member or array element.
struct WriteFrame {
    const NrbfObject* object;
    size_t next;
};

// Holds the state of a single write. The methods returning bool give false after recording an
// error, and callers must stop at once, since the buffer may then end in the middle of a record.
class Emitter {
public:
    Emitter(const NrbfGraph& graph, size_t maxBytes) : graph_(graph), maxBytes_(maxBytes) {}

    bool Run(std::vector<uint8_t>& out, std::string& error);

private:
    // Keeps the first error only, and returns false so that callers can write return Fail(...).
    bool Fail(std::string what) {
        if (error_.empty()) error_ = "NRBF: " + what;
        return false;
    }
    // Runs after bytes are appended, so the buffer may pass the limit by the last piece written
    // before the failure shows. A stream of exactly maxBytes_ is accepted.
    bool CheckSize() {
        if (buffer_.size() > maxBytes_)
            return Fail("stream exceeds the limit of " + std::to_string(maxBytes_) + " bytes");
        return true;
    }
    // Stopping at INT32_MAX keeps the increment from overflowing a signed integer; the last id
    // handed out is INT32_MAX - 1.
    bool NewId(int32_t& id) {
        if (nextId_ == INT32_MAX) return Fail("out of object ids");
        id = nextId_++;
        return true;
    }

    void U8(uint8_t v) { buffer_.push_back(v); }
    // Writes an integer low byte first on any host: 0x12345678 becomes 78 56 34 12. The unsigned
    // copy keeps the shifts free of sign bits, so -1 as int32_t gives four FF bytes.
    template <typename T>
    void Le(T v) {
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (size_t i = 0; i < sizeof(T); ++i) buffer_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void I32(int32_t v) { Le(v); }
    void Record(NrbfRecordType type) { U8(static_cast<uint8_t>(type)); }
    bool String(std::string_view text) {
        if (text.size() > INT32_MAX) return Fail("string too long");
        nrbf::AppendLengthPrefixed(buffer_, text);
        return true;
    }

    bool CheckType(const NrbfTypeInfo& type);
    bool Library(const std::string& name, int32_t& id);
    bool TypeLibraries(const NrbfTypeInfo& type);
    void AdditionalInfo(const NrbfTypeInfo& type);
    bool Primitive(NrbfPrimitiveType type, const NrbfValue& value);
    bool ObjectRecord(const NrbfObject& object, int32_t id);
    bool ClassRecord(const NrbfObject& object, int32_t id);
    bool ArrayRecord(const NrbfObject& object, int32_t id);
    bool Value(const NrbfTypeInfo& declared, const NrbfValue& value);
    bool Step();

    const NrbfGraph& graph_;
    size_t maxBytes_;
    std::string error_;
    std::vector<uint8_t> buffer_;
    // One counter serves objects, strings and libraries, so an id never names two things in the
    // stream.
    int32_t nextId_ = 1;

    std::map<int32_t, int32_t> streamIds_;  // referenced objects: graph id -> stream id
    std::deque<int32_t> queue_;             // referenced objects still to write, in order of first reference
    // Library name to the id of its BinaryLibrary record.
    std::map<std::string, int32_t> libraries_;
    // Text to the id of the BinaryObjectString that first carried it.
    std::unordered_map<std::string, int32_t> strings_;
    // First object written of each class (library, name) and its stream id, for ClassWithId.
    std::map<std::pair<std::string_view, std::string_view>, std::pair<const NrbfObject*, int32_t>> classes_;
    // Innermost open object last. The stack is empty between two queued objects, and its size is
    // the nesting depth that Value checks.
    std::vector<WriteFrame> frames_;
};

// Runs before anything of a class or array record is written. AdditionalInfo and TypeLibraries
// rely on the names and primitive codes it has checked.
bool Emitter::CheckType(const NrbfTypeInfo& type) {
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            if (!nrbf::IsValuePrimitive(type.primitiveType)) return Fail("invalid primitive type in type information");
            return true;
        case NrbfBinaryType::SystemClass:
            if (type.className.empty()) return Fail("system class type without a name");
            return true;
        case NrbfBinaryType::Class:
            if (type.className.empty() || type.libraryName.empty()) return Fail("class type without a name or library");
            return true;
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray: return true;
    }
    // A binary type outside the cases above, such as a bad cast, ends here.
    return Fail("invalid binary type");
}

// Gives the id for a library name, writing a BinaryLibrary record on first use. That record goes
// straight into the buffer, so this must not be called once a class or array record has been
// started.
bool Emitter::Library(const std::string& name, int32_t& id) {
    if (auto it = libraries_.find(name); it != libraries_.end()) {
        id = it->second;
        return true;
    }
    if (!NewId(id)) return false;
    libraries_.emplace(name, id);
    Record(NrbfRecordType::BinaryLibrary);
    I32(id);
    return String(name);
}

// Only Class types name a library; for the others this succeeds without writing. The id is dropped
// here because AdditionalInfo looks it up again by name.
bool Emitter::TypeLibraries(const NrbfTypeInfo& type) {
    int32_t id = 0;
    return type.binaryType != NrbfBinaryType::Class || Library(type.libraryName, id);
}

// Writes what must follow a type's binary type code; String, Object, ObjectArray and StringArray
// need nothing more.
void Emitter::AdditionalInfo(const NrbfTypeInfo& type) {
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: U8(static_cast<uint8_t>(type.primitiveType)); break;
        case NrbfBinaryType::SystemClass: String(type.className); break;
        case NrbfBinaryType::Class:
            String(type.className);
            // TypeLibraries must have registered the name beforehand, as at() throws for an
            // unknown key.
            I32(libraries_.at(type.libraryName));
            break;
        default: break;
    }
}

bool Emitter::Primitive(NrbfPrimitiveType type, const NrbfValue& value) {
    // The std::get calls below depend on this match, since std::get throws when the variant holds
    // another alternative.
    if (PrimitiveTypeOf(value) != type)
        return Fail("value does not match primitive type " + std::to_string(static_cast<int>(type)));
    switch (type) {
        case NrbfPrimitiveType::Boolean: U8(std::get<bool>(value) ? 1 : 0); return true;
        case NrbfPrimitiveType::Byte: U8(std::get<uint8_t>(value)); return true;
        case NrbfPrimitiveType::SByte: Le(std::get<int8_t>(value)); return true;
        // A Char is written as UTF-8 without a length, so it takes one to three bytes. Surrogates
        // are refused because a single UTF-16 unit of a pair has no UTF-8 form of its own.
        case NrbfPrimitiveType::Char: {
            char16_t c = std::get<char16_t>(value);
            if (!nrbf::IsValidChar(c)) return Fail("char value is a lone surrogate");
            if (c < 0x80) U8(static_cast<uint8_t>(c));
            else if (c < 0x800) U8(static_cast<uint8_t>(0xC0 | (c >> 6))), U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            else {
                // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then the middle 6, then
                // the low 6.
                U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
                U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
            }
            return true;
        }
        case NrbfPrimitiveType::Decimal: {
            const auto& text = std::get<NrbfDecimal>(value).text;
            if (!nrbf::IsDecimalText(text)) return Fail("invalid decimal text \"" + text + "\"");
            return String(text);
        }
        // The bit pattern is copied unchanged, so NaN payloads and negative zero are kept. 1.0 is
        // written as six 00 bytes, then F0 3F.
        case NrbfPrimitiveType::Double: Le(std::bit_cast<uint64_t>(std::get<double>(value))); return true;
        case NrbfPrimitiveType::Single: Le(std::bit_cast<uint32_t>(std::get<float>(value))); return true;
        case NrbfPrimitiveType::Int16: Le(std::get<int16_t>(value)); return true;
        case NrbfPrimitiveType::Int32: Le(std::get<int32_t>(value)); return true;
        case NrbfPrimitiveType::Int64: Le(std::get<int64_t>(value)); return true;
        case NrbfPrimitiveType::UInt16: Le(std::get<uint16_t>(value)); return true;
        case NrbfPrimitiveType::UInt32: Le(std::get<uint32_t>(value)); return true;
        case NrbfPrimitiveType::UInt64: Le(std::get<uint64_t>(value)); return true;
        case NrbfPrimitiveType::TimeSpan: Le(std::get<NrbfTimeSpan>(value).ticks); return true;
        case NrbfPrimitiveType::DateTime: {
            NrbfDateTime dateTime = std::get<NrbfDateTime>(value);
            if (!nrbf::IsValidDateTime(dateTime)) return Fail("DateTime out of range");
            Le(dateTime.raw);
            return true;
        }
        default: return Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
}

// Writes the header of an object under an id the caller has already allotted. Slots that are not
// raw primitives of a primitive array are left to Step, through the frame pushed here.
bool Emitter::ObjectRecord(const NrbfObject& object, int32_t id) {
    return object.IsClass() ? ClassRecord(object, id) : ArrayRecord(object, id);
}

// Checks the class, declares its libraries, then writes either the full layout or a pointer to an
// earlier one. Member values are not written here; they must follow directly, which the pushed
// frame ensures.
bool Emitter::ClassRecord(const NrbfObject& object, int32_t id) {
    if (object.className.empty()) return Fail("object " + std::to_string(object.id) + " has no class name");
    // Classes have a handful of members: a scan finds a repeated name without building a set per object; a long
    // list goes through a set so that the check stays linear-time.
    const auto& members = object.members;
    for (const auto& member : members)
        if (!CheckType(member.type)) return false;
    // At 16 members the pairwise scan makes at most 120 comparisons.
    if (members.size() <= 16) {
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (members[j].name == members[i].name)
                    return Fail("duplicate member \"" + members[i].name + "\" in " + object.className);
    } else {
        std::set<std::string_view> names;
        for (const auto& member : members)
            if (!names.insert(member.name).second)
                return Fail("duplicate member \"" + member.name + "\" in " + object.className);
    }
    // Libraries first, so that every id in the class record is declared before it.
    int32_t libraryId = 0;
    if (!object.libraryName.empty() && !Library(object.libraryName, libraryId)) return false;
    for (const auto& member : object.members)
        if (!TypeLibraries(member.type)) return false;

    // The key views the graph's own strings, which outlive the emitter.
    auto key = std::make_pair(std::string_view(object.libraryName), std::string_view(object.className));
    auto known = classes_.find(key);
    // The short record carries no names or types, so it fits only if the members agree with the
    // registered object in number, order, name and declared type. If one object declares a member
    // as String and another of the same class declares it as Object, the second gets a full
    // record.
    bool sameLayout = known != classes_.end() && known->second.first->members.size() == object.members.size();
    for (size_t i = 0; sameLayout && i < object.members.size(); ++i) {
        const auto& a = known->second.first->members[i];
        const auto& b = object.members[i];
        sameLayout = a.name == b.name && a.type == b.type;
    }
    if (sameLayout) {
        // Three fields replace the whole layout: the record type, this object's id, and the id of
        // the object whose layout applies.
        Record(NrbfRecordType::ClassWithId);
        I32(id);
        I32(known->second.second);
    } else {
        // An empty library name selects the system class record, which has no library id at its
        // end.
        bool system = object.libraryName.empty();
        Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
        I32(id);
        if (!String(object.className)) return false;
        I32(static_cast<int32_t>(object.members.size()));
        for (const auto& member : object.members)
            if (!String(member.name)) return false;
        // The format keeps all type codes together, followed by all the additional information, so
        // these two loops can't be merged.
        for (const auto& member : object.members) U8(static_cast<uint8_t>(member.type.binaryType));
        for (const auto& member : object.members) AdditionalInfo(member.type);
        if (!system) I32(libraryId);
        // Only the first layout of a class is registered. Later objects with a different layout
        // are written in full each time and never replace it. Registering before the members are
        // written lets a nested object of the same class already use the short form.
        if (known == classes_.end()) classes_.emplace(key, std::make_pair(&object, id));
    }
    if (!CheckSize()) return false;
    // An object without members is complete already and needs no frame.
    if (!object.members.empty()) frames_.push_back({&object, 0});
    return true;
}

// Checks the shape, picks the shortest record that can express it, and writes primitive elements
// at once. Other elements go through Step, because they may open inline objects.
bool Emitter::ArrayRecord(const NrbfObject& object, int32_t id) {
    const NrbfTypeInfo& element = object.elementType;
    if (!CheckType(element)) return false;
    bool offset = object.arrayType == NrbfArrayType::SingleOffset || object.arrayType == NrbfArrayType::JaggedOffset ||
                  object.arrayType == NrbfArrayType::RectangularOffset;
    bool rectangular =
        object.arrayType == NrbfArrayType::Rectangular || object.arrayType == NrbfArrayType::RectangularOffset;
    size_t rank = object.lengths.size();
    // Rank runs from 1 to 32, and only rectangular arrays may exceed 1. Offset arrays need one
    // lower bound per dimension; the others must have none, which is why the loop over lowerBounds
    // below needs no condition.
    if (rank < 1 || rank > 32 || (!rectangular && rank != 1) ||
        (offset ? object.lowerBounds.size() != rank : !object.lowerBounds.empty()))
        return Fail("array " + std::to_string(object.id) + " has an invalid shape");
    uint64_t count = 1;
    for (int32_t length : object.lengths) {
        if (length < 0) return Fail("array " + std::to_string(object.id) + " has a negative length");
        count *= static_cast<uint64_t>(length);
        if (count > object.elements.size()) break;
    }
    if (count != object.elements.size())
        return Fail("array " + std::to_string(object.id) + " holds a number of elements other than its lengths");
    if (!TypeLibraries(element)) return false;

    // The three compact records imply a single dimension, a lower bound of zero and the element
    // type. Anything else, including a single array of class instances, needs BinaryArray, which
    // spells these out.
    bool single = object.arrayType == NrbfArrayType::Single;
    if (single && element.binaryType == NrbfBinaryType::Primitive) {
        Record(NrbfRecordType::ArraySinglePrimitive);
        I32(id);
        I32(object.lengths[0]);
        U8(static_cast<uint8_t>(element.primitiveType));
    } else if (single && element.binaryType == NrbfBinaryType::String) {
        Record(NrbfRecordType::ArraySingleString);
        I32(id);
        I32(object.lengths[0]);
    } else if (single && element.binaryType == NrbfBinaryType::Object) {
        Record(NrbfRecordType::ArraySingleObject);
        I32(id);
        I32(object.lengths[0]);
    } else {
        Record(NrbfRecordType::BinaryArray);
        I32(id);
        U8(static_cast<uint8_t>(object.arrayType));
        I32(static_cast<int32_t>(rank));
        for (int32_t length : object.lengths) I32(length);
        for (int32_t bound : object.lowerBounds) I32(bound);
        U8(static_cast<uint8_t>(element.binaryType));
        AdditionalInfo(element);
    }
    // Primitive elements follow one another as raw values with no record header each. Checking the
    // size per element stops a huge array soon after it passes the limit.
    if (element.binaryType == NrbfBinaryType::Primitive) {
        for (const auto& value : object.elements) {
            if (!Primitive(element.primitiveType, value) || !CheckSize()) return false;
        }
        return CheckSize();
    }
    if (!CheckSize()) return false;
    if (!object.elements.empty()) frames_.push_back({&object, 0});
    return true;
}

// One non-null value of a slot whose declared type is not Primitive.
bool Emitter::Value(const NrbfTypeInfo& declared, const NrbfValue& value) {
    // Null class members arrive here and take one record each; Step handles null array elements
    // itself so that runs can be merged.
    if (IsNull(value)) {
        Record(NrbfRecordType::ObjectNull);
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (!AcceptsString(declared))
            return Fail(std::string("string in a slot of type ") + nrbf::BinaryTypeName(declared.binaryType));
        // A text seen before is written as a reference to its first record, whichever object or
        // slot that was in.
        if (auto it = strings_.find(*text); it != strings_.end()) {
            Record(NrbfRecordType::MemberReference);
            I32(it->second);
            return true;
        }
        int32_t id = 0;
        if (!NewId(id)) return false;
        strings_.emplace(*text, id);
        Record(NrbfRecordType::BinaryObjectString);
        I32(id);
        return String(*text);
    }
    if (const auto* ref = std::get_if<NrbfRef>(&value)) {
        // Resolving the id now means that every id put in the queue is known to exist when Run
        // fetches it.
        const NrbfObject* target = graph_.Get(ref->id);
        if (!target) return Fail("dangling reference to object " + std::to_string(ref->id));
        if (!AcceptsObject(declared, *target))
            return Fail("object " + std::to_string(ref->id) + " in a slot of type " +
                        nrbf::BinaryTypeName(declared.binaryType));
        // A value object is written in place under a fresh id, so one referenced from two slots
        // appears twice in the stream. The root is the exception: it already has its own record
        // and id, so a slot pointing to it gets a reference.
        if (target->valueType && ref->id != graph_.rootId) {
            // A value object that contains itself would otherwise be expanded without end. The
            // queued object at the bottom of the stack takes one of the 32 frames, which leaves
            // room for up to 31 open inline levels beneath it.
            if (frames_.size() >= MAX_INLINE_DEPTH)
                return Fail("value objects nested deeper than " + std::to_string(MAX_INLINE_DEPTH));
            int32_t id = 0;
            return NewId(id) && ObjectRecord(*target, id);
        }
        // The first reference allots the id and queues the object; later ones reuse the id. The
        // reference may therefore precede the object's record, and cycles through such objects end
        // here because nothing is queued twice.
        auto [it, added] = streamIds_.emplace(ref->id, 0);
        if (added) {
            if (!NewId(it->second)) return false;
            queue_.push_back(ref->id);
        }
        Record(NrbfRecordType::MemberReference);
        I32(it->second);
        return true;
    }
    // A primitive where the declared type is Object carries its own type code.
    if (declared.binaryType != NrbfBinaryType::Object)
        return Fail("primitive in a slot of type " + std::string(nrbf::BinaryTypeName(declared.binaryType)));
    NrbfPrimitiveType type = PrimitiveTypeOf(value);
    Record(NrbfRecordType::MemberPrimitiveTyped);
    U8(static_cast<uint8_t>(type));
    return Primitive(type, value);
}

// Writes one member, one array element or one run of nulls of the innermost object, or closes that
// object when none is left. A nested object pushed by Value is finished before its parent goes on.
bool Emitter::Step() {
    WriteFrame& frame = frames_.back();
    const NrbfObject* object = frame.object;
    if (object->IsClass()) {
        if (frame.next == object->members.size()) {
            frames_.pop_back();
            return true;
        }
        // The index moves on before Value is called, because Value may push onto frames_, which
        // can reallocate it and leave frame dangling. member refers to the graph and stays valid.
        const NrbfMember& member = object->members[frame.next++];
        if (member.type.binaryType == NrbfBinaryType::Primitive)
            return Primitive(member.type.primitiveType, member.value) && CheckSize();
        return Value(member.type, member.value) && CheckSize();
    }
    const auto& elements = object->elements;
    if (frame.next == elements.size()) {
        frames_.pop_back();
        return true;
    }
    size_t start = frame.next;
    if (IsNull(elements[start])) {
        // Neighbouring nulls share one record: 3 nulls give ObjectNullMultiple256 with a count
        // byte of 3, and 300 give ObjectNullMultiple with a 32-bit count. The cap at INT32_MAX
        // keeps the count within that field; any rest becomes another run in the next step.
        size_t end = start;
        while (end < elements.size() && end - start < INT32_MAX && IsNull(elements[end])) ++end;
        size_t run = end - start;
        frame.next = end;
        if (run == 1) {
            Record(NrbfRecordType::ObjectNull);
        } else if (run < 256) {
            Record(NrbfRecordType::ObjectNullMultiple256);
            U8(static_cast<uint8_t>(run));
        } else {
            Record(NrbfRecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(run));
        }
        return CheckSize();
    }
    // Advanced before Value for the same reason as in the class branch: frame may no longer be
    // valid afterwards.
    ++frame.next;
    return Value(object->elementType, elements[start]) && CheckSize();
}

// Meant to be called once per Emitter, since ids, caches and buffer carry over and the buffer is
// moved out on success. On failure out is emptied and error receives the first message.
bool Emitter::Run(std::vector<uint8_t>& out, std::string& error) {
    auto fail = [&] {
        out.clear();
        error = error_;
        return false;
    };
    const NrbfObject* root = graph_.Root();
    if (!root) {
        Fail("graph has no root object");
        return fail();
    }
    Record(NrbfRecordType::SerializedStreamHeader);
    I32(1);   // root id
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    int32_t rootStreamId = 0;
    // This must be the first id allotted: it yields 1, the root id already written in the header.
    NewId(rootStreamId);
    streamIds_.emplace(graph_.rootId, rootStreamId);
    queue_.push_back(graph_.rootId);
    // Objects are written in order of first reference. The inner loop drains the frame stack
    // before the next object starts, so one queued object's record never lands among the slots of
    // another.
    while (!queue_.empty()) {
        int32_t graphId = queue_.front();
        queue_.pop_front();
        if (!ObjectRecord(*graph_.Get(graphId), streamIds_.at(graphId))) return fail();
        while (!frames_.empty())
            if (!Step()) return fail();
    }
    Record(NrbfRecordType::MessageEnd);
    if (!CheckSize()) return fail();
    // Until this point out is untouched, so a caller never sees a partial stream.
    out = std::move(buffer_);
    error.clear();
    return true;
}

}  // namespace

// Each call uses a new Emitter, so no ids or remembered strings pass from one stream to the next.
bool NrbfWriter::Write(const NrbfGraph& graph, std::vector<uint8_t>& out, std::string& error, size_t maxBytes) {
    Emitter emitter(graph, maxBytes);
    return emitter.Run(out, error);
}

}  // namespace engine
