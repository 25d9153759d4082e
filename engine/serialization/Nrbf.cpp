/*
 * Builds and queries the in-memory object graph. An NrbfGraph owns its objects in a map by id, and
 * objects refer to each other through NrbfRef ids held in member values or array elements, so a
 * link is followed by a lookup in the map and may lead nowhere. The Add methods pair each value
 * with its declared type, and the TryGet methods leave their output alone when they return false.
 * A rootId of 0 means that no root has been chosen yet.
 */
#include "engine/serialization/Nrbf.h"

namespace engine {

// The variant's index selects the entry: an int32_t is alternative 7, and KINDS[7] is Int32.
NrbfPrimitiveType PrimitiveTypeOf(const NrbfValue& value) {
    // Indexed by the variant's alternative order.
    static constexpr NrbfPrimitiveType KINDS[] = {
        NrbfPrimitiveType::None,     NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Byte,   NrbfPrimitiveType::Char,
        NrbfPrimitiveType::Decimal,  NrbfPrimitiveType::Double,  NrbfPrimitiveType::Int16,  NrbfPrimitiveType::Int32,
        NrbfPrimitiveType::Int64,    NrbfPrimitiveType::SByte,   NrbfPrimitiveType::Single, NrbfPrimitiveType::TimeSpan,
        NrbfPrimitiveType::DateTime, NrbfPrimitiveType::UInt16,  NrbfPrimitiveType::UInt32, NrbfPrimitiveType::UInt64,
        NrbfPrimitiveType::None,     NrbfPrimitiveType::None,
    };
    // This compares the counts only. Reordering the variant's alternatives compiles without
    // complaint, so KINDS must be reordered with them.
    static_assert(std::size(KINDS) == std::variant_size_v<NrbfValue>);
    return KINDS[value.index()];
}

// Names are not checked for repeats; Find returns the first match, so a second member of the same
// name would be hidden from lookups.
NrbfObject& NrbfObject::Add(std::string name, NrbfTypeInfo type, NrbfValue value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
    return *this;
}

NrbfObject& NrbfObject::AddInt32(std::string name, int32_t value) {
    return Add(std::move(name), NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), value);
}

NrbfObject& NrbfObject::AddBoolean(std::string name, bool value) {
    return Add(std::move(name), NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean), value);
}

NrbfObject& NrbfObject::AddDateTime(std::string name, NrbfDateTime value) {
    return Add(std::move(name), NrbfTypeInfo::Primitive(NrbfPrimitiveType::DateTime), value);
}

NrbfObject& NrbfObject::AddString(std::string name, std::optional<std::string> value) {
    NrbfValue v;
    // Without text v keeps its default state, which is null. An empty string is still a string and
    // not a null.
    if (value) v = std::move(*value);
    return Add(std::move(name), NrbfTypeInfo::String(), std::move(v));
}

// The target does not have to exist yet, since only the id is stored; GetReferenced looks it up
// later.
NrbfObject& NrbfObject::AddClassReference(std::string name, std::string typeName, std::string library, int32_t id) {
    NrbfValue v;
    if (id != 0) v = NrbfRef{id};
    return Add(std::move(name), NrbfTypeInfo::Class(std::move(typeName), std::move(library)), std::move(v));
}

// A linear scan in member order. The pointer goes into the members vector, so adding a member can
// invalidate it.
const NrbfMember* NrbfObject::Find(std::string_view name) const {
    for (const auto& member : members)
        if (member.name == name) return &member;
    return nullptr;
}

bool NrbfObject::TryGetStringOrNull(std::string_view name, std::optional<std::string>& out) const {
    const NrbfMember* member = Find(name);
    if (!member) return false;
    // A null is told apart from a missing member or one of another kind: it succeeds and empties
    // `out`.
    if (IsNull(member->value)) {
        out.reset();
        return true;
    }
    const auto* text = std::get_if<std::string>(&member->value);
    if (!text) return false;
    out = *text;
    return true;
}

// A null member holds no NrbfRef, so TryGet refuses it and `id` keeps its value.
bool NrbfObject::TryGetReference(std::string_view name, int32_t& id) const {
    NrbfRef ref;
    if (!TryGet(name, ref)) return false;
    id = ref.id;
    return true;
}

bool NrbfObject::IsNullMember(std::string_view name) const {
    const NrbfMember* member = Find(name);
    return member && IsNull(member->value);
}

const NrbfObject* NrbfGraph::Get(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

NrbfObject* NrbfGraph::GetMutable(int32_t id) {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfGraph::GetReferenced(const NrbfObject& owner, std::string_view member) const {
    int32_t id = 0;
    if (!owner.TryGetReference(member, id)) return nullptr;
    return Get(id);
}

NrbfObject& NrbfGraph::AddClass(int32_t id, std::string className, std::string libraryName, bool valueType) {
    NrbfObject& object = objects[id];
    // If the id is already in the map, its object is reset here, so no members or elements of the
    // old one survive.
    object = NrbfObject{};
    object.id = id;
    object.kind = NrbfObjectKind::Class;
    object.className = std::move(className);
    object.libraryName = std::move(libraryName);
    object.valueType = valueType;
    if (rootId == 0) rootId = id;
    return object;
}

NrbfObject& NrbfGraph::AddArray(int32_t id, NrbfTypeInfo elementType, std::vector<NrbfValue> elements) {
    NrbfObject& object = objects[id];
    object = NrbfObject{};
    object.id = id;
    object.kind = NrbfObjectKind::Array;
    object.arrayType = NrbfArrayType::Single;
    object.elementType = std::move(elementType);
    // The length has to be taken before the elements are moved away on the next line.
    object.lengths = {static_cast<int32_t>(elements.size())};
    object.elements = std::move(elements);
    if (rootId == 0) rootId = id;
    return object;
}

// The map is ordered, so its last key is the largest id: ids 1 and 5 give 6. When all ids are
// below 1 the answer is 1.
int32_t NrbfGraph::NextId() const {
    if (objects.empty() || objects.rbegin()->first < 1) return 1;
    int32_t last = objects.rbegin()->first;
    return last == INT32_MAX ? 0 : last + 1;  // 0: no id left above
}

}  // namespace engine
