#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// In-memory model of a binary object-graph stream ([MS-NRBF]): classes with typed members, arrays, strings and
// primitives, linked by object ids. NrbfReader fills it from a stream, NrbfWriter turns it back into one; the game
// maps its own classes onto it.

namespace engine {

enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
    None = 0,  // not a primitive (no such code in a stream)
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Declared type of a member or of array elements (BinaryTypeEnum plus its additional info).
struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                                      // SystemClass and Class
    std::string libraryName;                                    // Class

    static NrbfTypeInfo Primitive(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type, {}, {}}; }
    static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfTypeInfo Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfTypeInfo SystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), {}};
    }
    static NrbfTypeInfo Class(std::string name, std::string library) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), std::move(library)};
    }
    static NrbfTypeInfo ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfTypeInfo StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfTypeInfo PrimitiveArray(NrbfPrimitiveType type) {
        return {NrbfBinaryType::PrimitiveArray, type, {}, {}};
    }

    bool operator==(const NrbfTypeInfo&) const = default;
};

// DateTime as stored: ticks (100 ns since 0001-01-01) in the low 62 bits, the kind (0 unspecified, 1 UTC,
// 2 local) in the top two.
struct NrbfDateTime {
    uint64_t raw = 0;

    static NrbfDateTime FromTicks(int64_t ticks, int kind = 0) {
        return {(static_cast<uint64_t>(ticks) & TICKS_MASK) | (static_cast<uint64_t>(kind & 3) << 62)};
    }
    int64_t Ticks() const { return static_cast<int64_t>(raw & TICKS_MASK); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    bool operator==(const NrbfDateTime&) const = default;

    static constexpr uint64_t TICKS_MASK = (uint64_t(1) << 62) - 1;
};

struct NrbfTimeSpan {
    int64_t ticks = 0;
    bool operator==(const NrbfTimeSpan&) const = default;
};

// Decimal travels as its invariant text form ("-12.50"); kept as text so that no precision is lost.
struct NrbfDecimal {
    std::string text;
    bool operator==(const NrbfDecimal&) const = default;
};

// A link to a class or array object of the graph by its id.
struct NrbfRef {
    int32_t id = 0;
    bool operator==(const NrbfRef&) const = default;
};

// One member value or array element. Strings are held as values: the reader folds string objects, including
// ones met again through a reference, into the places that use them. Char holds one UTF-16 code unit
// (no surrogates).
using NrbfValue =
    std::variant<std::monostate, bool, uint8_t, char16_t, NrbfDecimal, double, int16_t, int32_t, int64_t, int8_t, float,
                 NrbfTimeSpan, NrbfDateTime, uint16_t, uint32_t, uint64_t, std::string, NrbfRef>;

// Primitive kind of a value; None for null, string and reference.
NrbfPrimitiveType PrimitiveTypeOf(const NrbfValue& value);
inline bool IsNull(const NrbfValue& value) { return std::holds_alternative<std::monostate>(value); }

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
    NrbfValue value;
    bool operator==(const NrbfMember&) const = default;
};

enum class NrbfObjectKind : uint8_t { Class = 0, Array = 1 };

class NrbfObject {
public:
    int32_t id = 0;
    NrbfObjectKind kind = NrbfObjectKind::Class;

    // Class objects. An empty library name marks a system class. A value-type object (e.g. an enum box) is
    // written inline where it is used instead of through a reference; the reader marks inline objects so.
    std::string className;
    std::string libraryName;
    bool valueType = false;
    std::vector<NrbfMember> members;

    // Array objects: elements in row-major order; their count is the product of the lengths.
    NrbfArrayType arrayType = NrbfArrayType::Single;
    NrbfTypeInfo elementType;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;  // only for the *Offset array types
    std::vector<NrbfValue> elements;

    bool IsClass() const { return kind == NrbfObjectKind::Class; }
    bool IsArray() const { return kind == NrbfObjectKind::Array; }

    // Building (class objects); each returns *this so that members can be chained.
    NrbfObject& Add(std::string name, NrbfTypeInfo type, NrbfValue value);
    NrbfObject& AddInt32(std::string name, int32_t value);
    NrbfObject& AddBoolean(std::string name, bool value);
    NrbfObject& AddDateTime(std::string name, NrbfDateTime value);
    // A String member; nullopt writes a null.
    NrbfObject& AddString(std::string name, std::optional<std::string> value);
    // A Class member referring to object `id` (0 for null).
    NrbfObject& AddClassReference(std::string name, std::string typeName, std::string library, int32_t id);

    // Lookup by member name; nullptr when absent.
    const NrbfMember* Find(std::string_view name) const;
    // True when the member exists and holds a value of type T (no conversion between kinds).
    template <typename T>
    bool TryGet(std::string_view name, T& out) const {
        const NrbfMember* member = Find(name);
        if (!member) return false;
        const T* value = std::get_if<T>(&member->value);
        if (!value) return false;
        out = *value;
        return true;
    }
    bool TryGetInt32(std::string_view name, int32_t& out) const { return TryGet(name, out); }
    bool TryGetBoolean(std::string_view name, bool& out) const { return TryGet(name, out); }
    bool TryGetDateTime(std::string_view name, NrbfDateTime& out) const { return TryGet(name, out); }
    // False for a null string; see TryGetStringOrNull.
    bool TryGetString(std::string_view name, std::string& out) const { return TryGet(name, out); }
    // True for a string or a null (out is then nullopt).
    bool TryGetStringOrNull(std::string_view name, std::optional<std::string>& out) const;
    // True when the member refers to an object (false for null).
    bool TryGetReference(std::string_view name, int32_t& id) const;
    // True when the member exists and is null.
    bool IsNullMember(std::string_view name) const;

    bool operator==(const NrbfObject&) const = default;
};

class NrbfGraph {
public:
    int32_t rootId = 0;
    // Class and array objects by id. An ordered map: ids come from the stream and must not be able to force
    // hash collisions.
    std::map<int32_t, NrbfObject> objects;

    const NrbfObject* Get(int32_t id) const;
    NrbfObject* GetMutable(int32_t id);
    const NrbfObject* Root() const { return Get(rootId); }
    // The object a member refers to; nullptr when the member is absent, null or dangling.
    const NrbfObject* GetReferenced(const NrbfObject& owner, std::string_view member) const;

    // Building. Ids are chosen by the caller (any non-zero value not yet used; the writer renumbers them in
    // stream order). The first object added becomes the root unless rootId is set. The returned reference
    // stays valid while the object is in the map.
    NrbfObject& AddClass(int32_t id, std::string className, std::string libraryName, bool valueType = false);
    NrbfObject& AddArray(int32_t id, NrbfTypeInfo elementType, std::vector<NrbfValue> elements);
    // Next unused id above every id in the graph.
    int32_t NextId() const;

    void Clear() {
        rootId = 0;
        objects.clear();
    }
    bool operator==(const NrbfGraph&) const = default;
};

}  // namespace engine
