/*
 * Converts saved progress (a level collection) and lists of save headers to and from the .NET
 * binary serialization format, NRBF. ToGraph and FromGraph go through the engine's object graph,
 * where GraphReader checks class names, member types and an expansion budget before filling the
 * game types. WriteStream and TryReadStream handle collections alone and work straight on bytes in
 * one fixed layout. Both routes draw on the same member tables, so the order and types in those
 * tables are part of the file format. DirectWriter and DirectReader must also hand out object ids
 * in the same sequence, because the reader predicts each id instead of looking it up.
 */
#include "game/flow/saves/SaveFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>

#include "engine/serialization/NrbfFormat.h"

using engine::NrbfArrayType;
using engine::NrbfGraph;
using engine::NrbfObject;
using engine::NrbfPrimitiveType;
using engine::NrbfRef;
using engine::NrbfTypeInfo;
using engine::NrbfValue;

namespace {

const std::string LIBRARY = SaveFormat::LIBRARY_NAME;

// Shared objects are copied into every place that refers to them, so a small hostile graph (an array holding the
// same world many times, each holding the same level many times) could expand without bound. Real saves cost a
// few kilobytes of this budget.
constexpr size_t EXPANSION_BUDGET = size_t(1) << 24;
// A flat charge for each object visited, on top of its text. With 16,777,216 bytes of budget, a
// graph without text can expand to 262,144 objects before it is refused.
constexpr size_t RECORD_COST = 64;

namespace member {
// These strings are stream data: they are written as they stand and matched exactly on reading.
// Changing one, even the lower-case c in EndWithcredits, makes existing saves fail the member
// check.
constexpr const char* WORLDS = "<Worlds>k__BackingField";
constexpr const char* ID = "<ID>k__BackingField";
constexpr const char* LEVELS = "<Levels>k__BackingField";
constexpr const char* NAME = "<Name>k__BackingField";
constexpr const char* LOCKED = "<Locked>k__BackingField";
constexpr const char* COMPLETED = "<Completed>k__BackingField";
constexpr const char* HARD = "<Hard>k__BackingField";
constexpr const char* END_WITH_CREDITS = "<EndWithcredits>k__BackingField";
constexpr const char* STATE = "<State>k__BackingField";
constexpr const char* WORLD_ID = "<WorldID>k__BackingField";
constexpr const char* CUTSCENE = "<Cutscene>k__BackingField";
constexpr const char* SHOW_LOADING_SCREEN = "<ShowLoadingScreen>k__BackingField";
// .NET keeps the number of an enumeration in a field of this name, so a level state appears as a
// class with this single Int32 member.
constexpr const char* VALUE = "value__";
constexpr const char* IDENTIFIER = "<Identifier>k__BackingField";
constexpr const char* GAME_NAME = "<GameName>k__BackingField";
constexpr const char* USER = "<User>k__BackingField";
constexpr const char* VERSION = "<Version>k__BackingField";
constexpr const char* DESCRIPTION = "<Description>k__BackingField";
constexpr const char* TIME_CREATED = "<TimeCreated>k__BackingField";
}  // namespace member

constexpr const char* LEVEL_COLLECTION = "LevelCollection";
constexpr const char* WORLD = "World";
constexpr const char* LEVEL = "Level";
// .NET joins a nested type to its enclosing type with a plus sign, so this text must not be
// rewritten with a dot or colons.
constexpr const char* LEVEL_STATE = "Level+LevelState";
constexpr const char* SAVE_GAME_HEADER = "SaveGameHeader";

NrbfTypeInfo GameClass(const char* name) { return NrbfTypeInfo::Class(name, LIBRARY); }
NrbfTypeInfo Int32() { return NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32); }
NrbfTypeInfo Boolean() { return NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean); }

// One row of a member table. GraphReader matches rows by name and ignores their order, while the
// direct writer and reader emit and compare them in table order.
struct Expected {
    const char* name;
    NrbfTypeInfo type;
};

const std::vector<Expected>& CollectionMembers() {
    static const std::vector<Expected> members = {{member::WORLDS, GameClass("World[]")}};
    return members;
}

// DirectWriter writes a world's values by hand in this order, and DirectReader reads them the same
// way. Reordering or adding a row means changing ToGraph, ReadWorld and both Collection methods as
// well, or the values no longer line up with the metadata.
const std::vector<Expected>& WorldMembers() {
    static const std::vector<Expected> members = {
        {member::ID, Int32()},
        {member::LEVELS, GameClass("Level[]")},
        {member::NAME, NrbfTypeInfo::String()},
        {member::LOCKED, Boolean()},
        {member::COMPLETED, Boolean()},
        {member::HARD, Boolean()},
        {member::END_WITH_CREDITS, Boolean()},
    };
    return members;
}

// The state stands first, so in the byte stream a level's inline state record comes before the
// level's own ID. The same rule as for the world table holds: the hand-written value order has to
// follow these rows.
const std::vector<Expected>& LevelMembers() {
    static const std::vector<Expected> members = {
        {member::STATE, GameClass(LEVEL_STATE)},
        {member::ID, Int32()},
        {member::WORLD_ID, Int32()},
        {member::NAME, NrbfTypeInfo::String()},
        {member::CUTSCENE, NrbfTypeInfo::String()},
        {member::SHOW_LOADING_SCREEN, Boolean()},
    };
    return members;
}

const std::vector<Expected>& LevelStateMembers() {
    static const std::vector<Expected> members = {{member::VALUE, Int32()}};
    return members;
}

// Headers have no direct byte route, so this table serves just the check in ReadHeader.
const std::vector<Expected>& HeaderMembers() {
    static const std::vector<Expected> members = {
        {member::IDENTIFIER, NrbfTypeInfo::String()},
        {member::NAME, NrbfTypeInfo::String()},
        {member::GAME_NAME, NrbfTypeInfo::String()},
        {member::USER, NrbfTypeInfo::String()},
        {member::VERSION, NrbfTypeInfo::String()},
        {member::DESCRIPTION, NrbfTypeInfo::String()},
        {member::TIME_CREATED, NrbfTypeInfo::Primitive(NrbfPrimitiveType::DateTime)},
    };
    return members;
}

// Builds the type text for mismatch errors: the binary type's name, then the quoted class name and
// the primitive type's number where the type has them.
std::string Describe(const NrbfTypeInfo& type) {
    std::string text = engine::nrbf::BinaryTypeName(type.binaryType);
    if (!type.className.empty()) text += " \"" + type.className + "\"";
    if (type.primitiveType != NrbfPrimitiveType::None)
        text += " " + std::to_string(static_cast<int>(type.primitiveType));
    return text;
}

// Tells a foreign graph from a damaged one: FromGraph uses it on the root to answer OtherType
// before any strict member check runs.
bool IsGameClass(const NrbfObject& object, const char* className) {
    return object.IsClass() && object.className == className && object.libraryName == LIBRARY;
}

// Turns one graph into game objects, checking each object just before reading it. The budget runs
// down over the reader's whole life, so a new reader is made for each graph. The graph and the
// error string are held by reference and must outlive the reader.
class GraphReader {
public:
    GraphReader(const NrbfGraph& graph, std::string& error) : graph_(graph), error_(error) {}

    // A false return leaves the worlds read so far in the output; FromGraph discards them. The
    // error string then holds the reason set by the innermost failing step.
    bool Collection(const NrbfObject& root, LevelCollection& out) {
        if (!CheckClass(&root, LEVEL_COLLECTION, CollectionMembers())) return false;
        const NrbfObject* worlds = nullptr;
        if (!ReferencedArray(root, member::WORLDS, WORLD, worlds)) return false;
        if (!worlds) return true;  // a null array reads as no worlds, which the collection's IsOK refuses
        out.Worlds.reserve(worlds->elements.size());
        for (size_t i = 0; i < worlds->elements.size(); ++i) {
            const NrbfObject* object = Element(*worlds, i, "World[]");
            if (!object || !ReadWorld(*object, out.Worlds.emplace_back())) return false;
        }
        return true;
    }

    bool Headers(const NrbfObject& root, std::vector<SaveGameHeader>& out) {
        // FromGraph has looked at the element type but not at the shape, so an array of headers
        // with another rank or kind is reported here as malformed rather than as another type.
        if (!SingleArray(root, SAVE_GAME_HEADER)) return Fail("SaveGameHeader[] is not a single-dimension array");
        out.reserve(root.elements.size());
        for (size_t i = 0; i < root.elements.size(); ++i) {
            const NrbfObject* object = Element(root, i, "SaveGameHeader[]");
            if (!object || !ReadHeader(*object, out.emplace_back())) return false;
        }
        return true;
    }

    static bool SingleArray(const NrbfObject& array, const char* elementClass) {
        return array.IsArray() && array.arrayType == NrbfArrayType::Single && array.lengths.size() == 1 &&
               array.elementType == GameClass(elementClass);
    }

private:
    // Returns false so that a check can record its reason and leave in a single return statement.
    bool Fail(std::string text) {
        error_ = std::move(text);
        return false;
    }

    bool Charge(size_t cost) {
        // Comparing before subtracting keeps the unsigned budget from wrapping round to a huge
        // value. A cost equal to what is left is still accepted and brings the budget to zero.
        if (cost > budget_) return Fail("the save graph expands beyond " + std::to_string(EXPANSION_BUDGET) + " bytes");
        budget_ -= cost;
        return true;
    }

    // The object is an instance of the game class with exactly the expected members (matched by name, in any
    // order) of exactly the expected types.
    bool CheckClass(const NrbfObject* object, const char* className, const std::vector<Expected>& expected) {
        if (!object) return Fail(std::string("missing ") + className + " object");
        if (!object->IsClass()) return Fail(std::string("expected a ") + className + " object, found an array");
        if (object->className != className || object->libraryName != LIBRARY)
            return Fail(std::string("expected class ") + className + ", found \"" + object->className + "\" of \"" +
                        object->libraryName + "\"");
        // The first pass refuses unknown names and wrong types, the second refuses absent names.
        // Neither notices a name given twice, which is left to the count comparison after them.
        for (const auto& m : object->members) {
            const Expected* match = nullptr;
            for (const Expected& e : expected)
                if (m.name == e.name) match = &e;
            if (!match) return Fail("unknown member \"" + m.name + "\" in " + className);
            if (!(m.type == match->type))
                return Fail("member \"" + m.name + "\" of " + className + " has type " + Describe(m.type) +
                            ", expected " + Describe(match->type));
        }
        for (const Expected& e : expected)
            if (!object->Find(e.name)) return Fail(std::string("missing member \"") + e.name + "\" in " + className);
        // By now each member is known and each expected name is present, so a differing count can
        // only mean repetition. A level state with two value__ members passes both loops, but its
        // count of 2 against 1 is refused here.
        if (object->members.size() != expected.size()) return Fail(std::string("repeated member in ") + className);
        // Charged on each visit, not once per object: a level reached through three worlds is
        // copied three times and costs three times 64 bytes plus its text.
        return Charge(RECORD_COST);
    }

    // The member refers to a single-dimension array of the game class (null gives a null array).
    bool ReferencedArray(const NrbfObject& owner, const char* memberName, const char* elementClass,
                         const NrbfObject*& out) {
        // The caller has to tell two successes apart: true with a null pointer means the member
        // was null, true with a pointer means a checked array. The output is cleared first, so a
        // failure never leaves an old pointer behind.
        out = nullptr;
        if (owner.IsNullMember(memberName)) return true;
        const NrbfObject* array = graph_.GetReferenced(owner, memberName);
        if (!array || !SingleArray(*array, elementClass))
            return Fail(std::string("member \"") + memberName + "\" of " + owner.className + " is not a " +
                        elementClass + "[]");
        out = array;
        return true;
    }

    // Follows the reference in one array slot. The index is not checked here, so callers must stay
    // below the element count. A null return means the error has already been set.
    const NrbfObject* Element(const NrbfObject& array, size_t index, const char* arrayName) {
        const auto* ref = std::get_if<NrbfRef>(&array.elements[index]);
        if (!ref) {
            Fail(std::string(arrayName) + " element " + std::to_string(index) + " is " +
                 (engine::IsNull(array.elements[index]) ? "null" : "not an object"));
            return nullptr;
        }
        const NrbfObject* object = graph_.Get(ref->id);
        if (!object) Fail(std::string(arrayName) + " element " + std::to_string(index) + " refers to no object");
        return object;
    }

    // Called after CheckClass has fixed the member's type as a string, which is why the error text
    // gives null as the cause. The text is charged at each place it is copied to, even if those
    // places share one string object.
    bool RequiredString(const NrbfObject& object, const char* memberName, std::string& out) {
        if (!object.TryGetString(memberName, out))
            return Fail(std::string("member \"") + memberName + "\" of " + object.className + " is null");
        return Charge(out.size());
    }

    // A string that may be null; a null reads as empty.
    bool OptionalString(const NrbfObject& object, const char* memberName, std::string& out) {
        // Null and empty merge here, and ToGraph writes a plain string, so a header text read as
        // null is an empty text when the header is written again.
        std::optional<std::string> value;
        if (!object.TryGetStringOrNull(memberName, value))
            return Fail(std::string("member \"") + memberName + "\" of " + object.className + " is not a string");
        out = value.value_or(std::string());
        return Charge(out.size());
    }

    // Expects an empty world to fill. CheckClass must stay first: the unchecked reads of numbers
    // and flags below depend on it. The name is read before the levels, so a null name fails
    // before any level is expanded.
    bool ReadWorld(const NrbfObject& object, World& out) {
        if (!CheckClass(&object, WORLD, WorldMembers())) return false;
        // Member types were checked above, so the typed reads below cannot miss.
        object.TryGetInt32(member::ID, out.ID);
        object.TryGetBoolean(member::LOCKED, out.Locked);
        object.TryGetBoolean(member::COMPLETED, out.Completed);
        object.TryGetBoolean(member::HARD, out.Hard);
        object.TryGetBoolean(member::END_WITH_CREDITS, out.EndWithcredits);
        if (!RequiredString(object, member::NAME, out.Name)) return false;
        const NrbfObject* levels = nullptr;
        if (!ReferencedArray(object, member::LEVELS, LEVEL, levels)) return false;
        if (!levels) return true;  // no levels: the world's IsOK refuses it
        out.Levels.reserve(levels->elements.size());
        for (size_t i = 0; i < levels->elements.size(); ++i) {
            const NrbfObject* level = Element(*levels, i, "Level[]");
            if (!level || !ReadLevel(*level, out.Levels.emplace_back())) return false;
        }
        return true;
    }

    // Fills one level and then the state object it refers to. As with worlds, the class check
    // comes first because the results of the plain typed reads are ignored.
    bool ReadLevel(const NrbfObject& object, Level& out) {
        if (!CheckClass(&object, LEVEL, LevelMembers())) return false;
        object.TryGetInt32(member::ID, out.ID);
        object.TryGetInt32(member::WORLD_ID, out.WorldID);
        object.TryGetBoolean(member::SHOW_LOADING_SCREEN, out.ShowLoadingScreen);
        if (!RequiredString(object, member::NAME, out.Name)) return false;
        // Unlike the header texts, a null cutscene stays distinct from an empty one: the optional
        // is moved across as it is, and ToGraph writes it back from the same optional.
        std::optional<std::string> cutscene;
        if (!object.TryGetStringOrNull(member::CUTSCENE, cutscene))
            return Fail("member \"" + std::string(member::CUTSCENE) + "\" of Level is not a string");
        out.Cutscene = std::move(cutscene);
        if (out.Cutscene && !Charge(out.Cutscene->size())) return false;

        // In the graph the state is an object of its own reached through a reference, although the
        // stream writes it inside its level. It therefore gets its own class check and its own
        // record charge.
        const NrbfObject* state = graph_.GetReferenced(object, member::STATE);
        if (!state) return Fail("Level has no state");
        if (!CheckClass(state, LEVEL_STATE, LevelStateMembers())) return false;
        int32_t value = -1;
        state->TryGetInt32(member::VALUE, value);
        // The range is tested while the value is still an integer, so a number outside Locked to
        // Complete is never turned into the enumeration.
        if (value < static_cast<int32_t>(::Level::LevelState::Locked) ||
            value > static_cast<int32_t>(::Level::LevelState::Complete))
            return Fail("level state " + std::to_string(value) + " is out of range");
        out.State = static_cast<::Level::LevelState>(value);
        return true;
    }

    bool ReadHeader(const NrbfObject& object, SaveGameHeader& out) {
        if (!CheckClass(&object, SAVE_GAME_HEADER, HeaderMembers())) return false;
        // The identifier is the index key; the other texts are descriptive and may be missing.
        if (!RequiredString(object, member::IDENTIFIER, out.Identifier)) return false;
        if (!OptionalString(object, member::NAME, out.Name) ||
            !OptionalString(object, member::GAME_NAME, out.GameName) ||
            !OptionalString(object, member::USER, out.User) || !OptionalString(object, member::VERSION, out.Version) ||
            !OptionalString(object, member::DESCRIPTION, out.Description))
            return false;
        // Ticks and kind are kept side by side because ToGraph needs both to rebuild the same
        // time.
        engine::NrbfDateTime time;
        object.TryGetDateTime(member::TIME_CREATED, time);
        out.TimeCreated = {time.Ticks(), time.Kind()};
        return true;
    }

    const NrbfGraph& graph_;
    std::string& error_;
    size_t budget_ = EXPANSION_BUDGET;
};

}  // namespace

// Ids are handed out as objects are met and serve to link the graph. One world with one level
// gives the collection 1, World[] 2, the world 3, Level[] 4, the level 5 and its state 6. These
// are not the numbers DirectWriter puts in a stream, where World[] is 3.
void SaveFormat::ToGraph(const LevelCollection& collection, NrbfGraph& graph) {
    graph.Clear();
    int32_t nextId = 1;
    NrbfObject& root = graph.AddClass(nextId++, LEVEL_COLLECTION, LIBRARY);
    // The array's id is reserved now because the root refers to it, but the array itself is added
    // last, once the references to all worlds have been collected.
    int32_t worldsId = nextId++;
    root.AddClassReference(member::WORLDS, "World[]", LIBRARY, worldsId);

    std::vector<NrbfValue> worldRefs;
    worldRefs.reserve(collection.Worlds.size());
    for (const World& world : collection.Worlds) {
        int32_t worldId = nextId++;
        int32_t levelsId = nextId++;
        worldRefs.push_back(NrbfRef{worldId});
        // The calls follow the order of the world table. GraphReader would accept another order,
        // but DirectReader compares the metadata byte for byte.
        graph.AddClass(worldId, WORLD, LIBRARY)
            .AddInt32(member::ID, world.ID)
            .AddClassReference(member::LEVELS, "Level[]", LIBRARY, levelsId)
            .AddString(member::NAME, world.Name)
            .AddBoolean(member::LOCKED, world.Locked)
            .AddBoolean(member::COMPLETED, world.Completed)
            .AddBoolean(member::HARD, world.Hard)
            .AddBoolean(member::END_WITH_CREDITS, world.EndWithcredits);

        std::vector<NrbfValue> levelRefs;
        levelRefs.reserve(world.Levels.size());
        for (const Level& level : world.Levels) {
            int32_t levelId = nextId++;
            int32_t stateId = nextId++;
            levelRefs.push_back(NrbfRef{levelId});
            graph.AddClass(levelId, LEVEL, LIBRARY)
                .AddClassReference(member::STATE, LEVEL_STATE, LIBRARY, stateId)
                .AddInt32(member::ID, level.ID)
                .AddInt32(member::WORLD_ID, level.WorldID)
                .AddString(member::NAME, level.Name)
                .AddString(member::CUTSCENE, level.Cutscene)
                .AddBoolean(member::SHOW_LOADING_SCREEN, level.ShowLoadingScreen);
            // The enumeration is a value type: written inline inside its level.
            graph.AddClass(stateId, LEVEL_STATE, LIBRARY, true)
                .AddInt32(member::VALUE, static_cast<int32_t>(level.State));
        }
        // Added after its levels, since the list of references is complete only now. A world
        // without levels still gets an array, an empty one, and not a null.
        graph.AddArray(levelsId, GameClass(LEVEL), std::move(levelRefs));
    }
    graph.AddArray(worldsId, GameClass(WORLD), std::move(worldRefs));
    graph.rootId = 1;
}

void SaveFormat::ToGraph(const std::vector<SaveGameHeader>& headers, NrbfGraph& graph) {
    graph.Clear();
    // Id 1 is kept for the header array, which is added after its elements and is the root. Three
    // headers therefore get 2, 3 and 4.
    int32_t nextId = 2;
    std::vector<NrbfValue> refs;
    refs.reserve(headers.size());
    for (const SaveGameHeader& header : headers) {
        int32_t id = nextId++;
        refs.push_back(NrbfRef{id});
        graph.AddClass(id, SAVE_GAME_HEADER, LIBRARY)
            .AddString(member::IDENTIFIER, header.Identifier)
            .AddString(member::NAME, header.Name)
            .AddString(member::GAME_NAME, header.GameName)
            .AddString(member::USER, header.User)
            .AddString(member::VERSION, header.Version)
            .AddString(member::DESCRIPTION, header.Description)
            .AddDateTime(member::TIME_CREATED,
                         engine::NrbfDateTime::FromTicks(header.TimeCreated.ticks, header.TimeCreated.kind));
    }
    graph.AddArray(1, GameClass(SAVE_GAME_HEADER), std::move(refs));
    graph.rootId = 1;
}

// Both outputs are cleared before the root is examined. OtherType leaves the error empty, because
// the graph may be valid data of another kind; Malformed comes with a reason.
SaveFormat::ReadResult SaveFormat::FromGraph(const NrbfGraph& graph, LevelCollection& collection, std::string& error) {
    collection = LevelCollection();
    error.clear();
    const NrbfObject* root = graph.Root();
    if (!root || !IsGameClass(*root, LEVEL_COLLECTION)) return ReadResult::OtherType;
    GraphReader reader(graph, error);
    if (!reader.Collection(*root, collection)) {
        // Drops the worlds read before the failure, so a caller that ignores the result sees an
        // empty collection and not part of a save.
        collection = LevelCollection();
        return ReadResult::Malformed;
    }
    return ReadResult::Ok;
}

SaveFormat::ReadResult SaveFormat::FromGraph(const NrbfGraph& graph, std::vector<SaveGameHeader>& headers,
                                             std::string& error) {
    headers.clear();
    error.clear();
    const NrbfObject* root = graph.Root();
    // The element type alone decides whether this is a header list; the array's shape is left to
    // Headers, whose refusal counts as Malformed.
    if (!root || !root->IsArray() || !(root->elementType == GameClass(SAVE_GAME_HEADER))) return ReadResult::OtherType;
    GraphReader reader(graph, error);
    if (!reader.Headers(*root, headers)) {
        headers.clear();
        return ReadResult::Malformed;
    }
    return ReadResult::Ok;
}

// The collection's stream without the graph. Saves run at every save point, so neither direction builds the
// general object model; the layout below is the graph writer's for ToGraph's graph, with the same object ids:
//   header, library 2, the collection 1, the World[] array 3 and one reference per world, the worlds (4, 5, ...,
//   each giving the next id to its Level[] array and to each new text), the Level[] arrays (the next id to each
//   level), then the levels, each with its state inline under the next id. A text met again is a reference to
//   its first object; the first object of each class carries the class record and later ones point to it.
namespace {

using engine::NrbfBinaryType;
using engine::NrbfRecordType;

constexpr int32_t ROOT_ID = 1;
constexpr int32_t LIBRARY_ID = 2;
// The fixed ids end here, so both direct classes start counting at 4.
constexpr int32_t WORLDS_ID = 3;

// Past this size a stream is read through the graph: it bounds every count and copy the direct reader makes,
// well inside the graph reader's limits, so the direct reader never accepts what those limits refuse.
constexpr size_t DIRECT_READ_MAX_BYTES = size_t(1) << 16;
// The size of the stream does not bound the text, since a repeated text costs just a five-byte
// reference. A 30,000-byte text may be copied 34 times (1,020,000 bytes), but the 35th copy passes
// 1,048,576 and ends the direct read.
constexpr size_t DIRECT_READ_MAX_TEXT = size_t(1) << 20;

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void Record(NrbfRecordType type) { U8(static_cast<uint8_t>(type)); }
    void I32(int32_t v) {
        // Little-endian whatever the host's byte order: 300 becomes 2C 01 00 00. Going through the
        // unsigned type makes the shifts plain for negative values too, so -1 becomes four FF
        // bytes.
        auto u = static_cast<uint32_t>(v);
        uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void String(std::string_view text) { engine::nrbf::AppendLengthPrefixed(out_, text); }
    void Bytes(const std::vector<uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    size_t Size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

// Name, member count, member names, binary types, additional type information and library of a class record.
void WriteClassMetadata(ByteWriter& w, const char* className, const std::vector<Expected>& members) {
    w.String(className);
    w.I32(static_cast<int32_t>(members.size()));
    // The format groups these by kind, not by member: all names, then all type bytes, then the
    // extra information. Merging the loops would change the stream. String members add nothing in
    // the last loop.
    for (const Expected& m : members) w.String(m.name);
    for (const Expected& m : members) w.U8(static_cast<uint8_t>(m.type.binaryType));
    for (const Expected& m : members) {
        if (m.type.binaryType == NrbfBinaryType::Primitive) w.U8(static_cast<uint8_t>(m.type.primitiveType));
        else if (m.type.binaryType == NrbfBinaryType::Class) w.String(m.type.className), w.I32(LIBRARY_ID);
    }
    w.I32(LIBRARY_ID);
}

// A single-dimension array of a game class: everything after the record's id up to its elements.
void WriteArrayShape(ByteWriter& w, const char* elementClass, size_t length) {
    w.U8(static_cast<uint8_t>(engine::NrbfArrayType::Single));
    // The rank comes before the length; ArrayShape reads these fields back in the same order and
    // accepts no rank but 1.
    w.I32(1);
    w.I32(static_cast<int32_t>(length));
    w.U8(static_cast<uint8_t>(NrbfBinaryType::Class));
    w.String(elementClass);
    w.I32(LIBRARY_ID);
}

std::vector<uint8_t> Metadata(const char* className, const std::vector<Expected>& members) {
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    WriteClassMetadata(w, className, members);
    return bytes;
}

// The parts of a stream that do not depend on the save, built once. The writer copies them and the
// reader compares them as blocks, so the two cannot disagree about names or types.
struct Layout {
    std::vector<uint8_t> header;  // header record, library record, the collection's record up to its member
    std::vector<uint8_t> world = Metadata(WORLD, WorldMembers());
    std::vector<uint8_t> level = Metadata(LEVEL, LevelMembers());
    std::vector<uint8_t> state = Metadata(LEVEL_STATE, LevelStateMembers());

    // The prefix runs on past the collection's record through its one member, the reference to
    // World[], and the start of that array's record. It stops before the array's shape, because
    // the world count differs between saves.
    Layout() {
        ByteWriter w(header);
        w.Record(NrbfRecordType::SerializedStreamHeader);
        w.I32(ROOT_ID);
        w.I32(-1);
        w.I32(1);
        w.I32(0);
        w.Record(NrbfRecordType::BinaryLibrary);
        w.I32(LIBRARY_ID);
        w.String(LIBRARY);
        w.Record(NrbfRecordType::ClassWithMembersAndTypes);
        w.I32(ROOT_ID);
        WriteClassMetadata(w, LEVEL_COLLECTION, CollectionMembers());
        w.Record(NrbfRecordType::MemberReference);
        w.I32(WORLDS_ID);
        w.Record(NrbfRecordType::BinaryArray);
        w.I32(WORLDS_ID);
    }
};

const Layout& StreamLayout() {
    // Built on first use; the language makes this initialization safe when several threads arrive
    // at once, and afterwards the layout is only read.
    static const Layout layout;
    return layout;
}

// Text to object id for the writer: open addressing over views of the collection's own strings, kept between
// encodes so that a save allocates nothing here once the table has grown.
class TextIds {
public:
    void Reset(size_t expected) {
        // A power of two lets a mask replace the remainder, and doubling keeps at least half the
        // slots free. 210 expected texts ask for 420 and get 512 slots. Passing too small a count
        // could fill the table, and the search would then never end.
        size_t size = std::bit_ceil(std::max<size_t>(64, expected * 2));
        // Clears the views left from the previous encode, which may point at strings that no
        // longer exist. The vector keeps its storage when it is already large enough.
        slots_.assign(size, Slot{});
    }
    // The id of an equal text seen before, or 0 after recording `id` for this one.
    int32_t FindOrAdd(std::string_view text, int32_t id) {
        size_t mask = slots_.size() - 1;
        // Linear probing without an end condition: it stops at an equal text or a free slot. With
        // 64 slots, a probe starting at taken slot 63 goes on at (63 + 1) & 63 = 0.
        for (size_t i = std::hash<std::string_view>{}(text)&mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            // Id 0 marks a free slot, so a real id must not be 0; the writer's ids start at 4. The
            // stored view does not own its text, so the collection must stay unchanged until the
            // encode ends.
            if (slot.id == 0) {
                slot = {text, id};
                return 0;
            }
            if (slot.text == text) return slot.id;
        }
    }

private:
    struct Slot {
        std::string_view text;
        int32_t id = 0;
    };
    std::vector<Slot> slots_;
};

// Scratch kept between encodes and decodes of a thread, so that neither allocates once it has grown.
struct Scratch {
    TextIds texts;
    // The ids of the Level[] arrays in world order, kept from the pass over the worlds until the
    // pass over the arrays. Writer and reader both clear the list before filling it.
    std::vector<int32_t> arrayIds;
    // Indexed by object id. The views point into the stream being decoded and are stale once that
    // call returns, so each decode refills the list from the start.
    std::vector<std::string_view> textsById;
};

Scratch& ThreadScratch() {
    // One instance per thread needs no lock, but it serves one encode or decode at a time:
    // starting another on the same thread in the middle would overwrite the tables in use.
    thread_local Scratch scratch;
    return scratch;
}

class DirectWriter {
public:
    DirectWriter(std::vector<uint8_t>& out, Scratch& scratch) : w_(out), scratch_(scratch) {}

    // Writes the stream in passes that hold one kind of object each. Two worlds take ids 4 and 5;
    // then the first world's Level[] takes 6 and its name 7, the second world's Level[] 8 and its
    // name 9. The levels then start at 10. If both names are equal, the second is a reference to 7
    // and the levels start at 9.
    void Collection(const LevelCollection& collection) {
        const Layout& layout = StreamLayout();
        size_t levelCount = 0;
        for (const World& world : collection.Worlds) levelCount += world.Levels.size();
        // An upper bound on distinct texts: one name per world, and a name and perhaps a cutscene
        // per level.
        scratch_.texts.Reset(collection.Worlds.size() + 2 * levelCount);

        w_.Bytes(layout.header);
        next_ = WORLDS_ID + 1;
        WriteArrayShape(w_, WORLD, collection.Worlds.size());
        // The references come before the worlds themselves, so the worlds' ids form an unbroken
        // run, and adding the index to the first one recovers each id later.
        const int32_t firstWorld = next_;
        for (size_t i = 0; i < collection.Worlds.size(); ++i) Reference(next_++);

        // Each world hands the next id to its level array, before its name takes one.
        std::vector<int32_t>& arrayIds = scratch_.arrayIds;
        arrayIds.clear();
        for (size_t i = 0; i < collection.Worlds.size(); ++i) {
            const World& world = collection.Worlds[i];
            ClassStart(firstWorld + static_cast<int32_t>(i), firstWorld, layout.world);
            w_.I32(world.ID);
            arrayIds.push_back(next_);
            Reference(next_++);
            Text(world.Name);
            w_.U8(world.Locked);
            w_.U8(world.Completed);
            w_.U8(world.Hard);
            w_.U8(world.EndWithcredits);
        }

        // This pass takes one id per level and none for anything else, so the levels of all worlds
        // are numbered without gaps. The next pass can simply count up from here.
        const int32_t firstLevel = next_;
        for (size_t i = 0; i < collection.Worlds.size(); ++i) {
            w_.Record(NrbfRecordType::BinaryArray);
            w_.I32(arrayIds[i]);
            WriteArrayShape(w_, LEVEL, collection.Worlds[i].Levels.size());
            for (size_t j = 0; j < collection.Worlds[i].Levels.size(); ++j) Reference(next_++);
        }

        int32_t levelId = firstLevel;
        // Zero stands for no state written yet, which is unambiguous because the counter is past
        // 3. The states' ids are not in a run, as texts take ids between them, so the first one
        // has to be remembered.
        int32_t firstState = 0;
        for (const World& world : collection.Worlds)
            for (const Level& level : world.Levels) {
                ClassStart(levelId++, firstLevel, layout.level);
                int32_t stateId = next_++;
                if (!firstState) firstState = stateId;
                // The state record goes here, before the level's own ID, because State is the
                // first row of the level table.
                ClassStart(stateId, firstState, layout.state);
                w_.I32(static_cast<int32_t>(level.State));
                w_.I32(level.ID);
                w_.I32(level.WorldID);
                Text(level.Name);
                // A null cutscene is a single record byte and uses up no id. An empty cutscene is
                // a text like any other and gets an id or a reference.
                if (level.Cutscene) Text(*level.Cutscene);
                else w_.Record(NrbfRecordType::ObjectNull);
                w_.U8(level.ShowLoadingScreen);
            }
        w_.Record(NrbfRecordType::MessageEnd);
    }

private:
    void Reference(int32_t id) {
        w_.Record(NrbfRecordType::MemberReference);
        w_.I32(id);
    }
    // The first object of a class carries the class record; the others name the first one's id.
    void ClassStart(int32_t id, int32_t first, const std::vector<uint8_t>& metadata) {
        if (id == first) {
            w_.Record(NrbfRecordType::ClassWithMembersAndTypes);
            w_.I32(id);
            w_.Bytes(metadata);
        } else {
            w_.Record(NrbfRecordType::ClassWithId);
            w_.I32(id);
            w_.I32(first);
        }
    }
    void Text(std::string_view text) {
        // The next id is offered but used up only if the text is new. With the counter at 12, a
        // new text is recorded and written as 12 and the counter moves to 13; a text known as 7
        // becomes a reference to 7 and the counter stays at 12.
        if (int32_t known = scratch_.texts.FindOrAdd(text, next_)) return Reference(known);
        w_.Record(NrbfRecordType::BinaryObjectString);
        w_.I32(next_++);
        w_.String(text);
    }

    ByteWriter w_;
    Scratch& scratch_;
    int32_t next_ = 0;
};

// Bounds-checked cursor over the stream; every expectation that fails ends the direct read.
class DirectReader {
public:
    DirectReader(std::span<const uint8_t> bytes, Scratch& scratch) : bytes_(bytes), scratch_(scratch) {}

    // Mirrors the writer pass by pass and takes ids in the same sequence. False means that the
    // bytes do not fit this one layout, with no reason given, and may leave the output partly
    // filled.
    bool Collection(LevelCollection& out) {
        const Layout& layout = StreamLayout();
        std::vector<std::string_view>& texts = scratch_.textsById;
        // Fills slots 0 to 3 with empty views so that a slot's index equals its id once counting
        // starts at 4. Views from the previous decode are dropped here.
        texts.assign(WORLDS_ID + 1, std::string_view());
        next_ = WORLDS_ID + 1;
        uint32_t worldCount = 0;
        // Each world needs at least a five-byte reference, so a count above the number of bytes
        // left cannot be right and is refused before any world is created.
        if (!Expect(layout.header) || !ArrayShape(WORLD, worldCount) || worldCount > Remaining()) return false;
        const int32_t firstWorld = next_;
        for (uint32_t i = 0; i < worldCount; ++i)
            if (!ExpectReference(NewId())) return false;

        out.Worlds.resize(worldCount);
        std::vector<int32_t>& arrayIds = scratch_.arrayIds;
        arrayIds.clear();
        for (uint32_t i = 0; i < worldCount; ++i) {
            World& world = out.Worlds[i];
            if (!ClassStart(firstWorld + static_cast<int32_t>(i), firstWorld, layout.world) || !I32(world.ID))
                return false;
            // The array's id is taken before the name is read, as the writer does. Swapping the
            // two would shift each later id and make valid streams fail.
            arrayIds.push_back(NewId());
            if (!ExpectReference(arrayIds.back()) || !Text(world.Name) || !Bool(world.Locked) ||
                !Bool(world.Completed) || !Bool(world.Hard) || !Bool(world.EndWithcredits))
                return false;
        }

        const int32_t firstLevel = next_;
        for (uint32_t i = 0; i < worldCount; ++i) {
            uint32_t levelCount = 0;
            if (!Byte(static_cast<uint8_t>(NrbfRecordType::BinaryArray)) || !ExpectI32(arrayIds[i]) ||
                !ArrayShape(LEVEL, levelCount) || levelCount > Remaining())
                return false;
            // The levels are created before their references are read, so the count check just
            // above is what limits this allocation: a stream of at most 65,536 bytes cannot ask
            // for more levels than it has bytes left.
            out.Worlds[i].Levels.resize(levelCount);
            for (uint32_t j = 0; j < levelCount; ++j)
                if (!ExpectReference(NewId())) return false;
        }

        int32_t levelId = firstLevel;
        int32_t firstState = 0;
        for (World& world : out.Worlds)
            for (Level& level : world.Levels) {
                if (!ClassStart(levelId++, firstLevel, layout.level)) return false;
                int32_t stateId = NewId();
                if (!firstState) firstState = stateId;
                int32_t state = 0;
                if (!ClassStart(stateId, firstState, layout.state) || !I32(state)) return false;
                if (state < static_cast<int32_t>(Level::LevelState::Locked) ||
                    state > static_cast<int32_t>(Level::LevelState::Complete))
                    return false;
                level.State = static_cast<Level::LevelState>(state);
                if (!I32(level.ID) || !I32(level.WorldID) || !Text(level.Name)) return false;
                // The record byte decides between null and text. Null consumes that one byte and
                // no id; otherwise the optional is filled first and the text is read into it.
                if (Peek() == static_cast<uint8_t>(NrbfRecordType::ObjectNull)) {
                    ++pos_;
                    level.Cutscene.reset();
                } else if (!Text(level.Cutscene.emplace())) {
                    return false;
                }
                if (!Bool(level.ShowLoadingScreen)) return false;
            }
        // Bytes after the end record are refused too, so the stream must be used up exactly.
        return Byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd)) && Remaining() == 0;
    }

private:
    size_t Remaining() const { return bytes_.size() - pos_; }
    // At the end of the data this gives -1, which equals no byte value, so Byte and Bool fail
    // there without a bounds check of their own.
    int Peek() const { return pos_ < bytes_.size() ? bytes_[pos_] : -1; }

    // Every id is the next one, as the writer hands them out; a text's view is kept under its id.
    int32_t NewId() {
        // Adds a slot for every id, not just for texts, so the list's size stays equal to the next
        // id. Text relies on this when it uses an id as an index.
        scratch_.textsById.emplace_back();
        return next_++;
    }

    bool Expect(const std::vector<uint8_t>& bytes) {
        // The length test has to come first, since memcmp would otherwise read past the end of the
        // stream.
        if (Remaining() < bytes.size() || std::memcmp(bytes_.data() + pos_, bytes.data(), bytes.size()) != 0)
            return false;
        pos_ += bytes.size();
        return true;
    }
    bool Byte(uint8_t expected) {
        if (Peek() != expected) return false;
        ++pos_;
        return true;
    }
    bool I32(int32_t& v) {
        if (Remaining() < 4) return false;
        const uint8_t* p = bytes_.data() + pos_;
        v = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        pos_ += 4;
        return true;
    }
    bool ExpectI32(int32_t expected) {
        int32_t v = 0;
        return I32(v) && v == expected;
    }
    bool ExpectReference(int32_t id) {
        return Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference)) && ExpectI32(id);
    }
    bool Bool(bool& v) {
        int b = Peek();
        // Just 0 and 1 pass. Any other byte ends the direct read instead of being taken as true.
        if (b != 0 && b != 1) return false;
        ++pos_;
        v = b == 1;
        return true;
    }
    bool ArrayShape(const char* elementClass, uint32_t& length) {
        // The count is read as signed and negative values are refused, so the later conversion
        // cannot turn -1 into 4,294,967,295 elements.
        int32_t rank = 0, count = 0;
        if (!Byte(static_cast<uint8_t>(engine::NrbfArrayType::Single)) || !I32(rank) || rank != 1 || !I32(count) ||
            count < 0 || !Byte(static_cast<uint8_t>(NrbfBinaryType::Class)))
            return false;
        std::string_view name;
        if (!RawString(name) || name != elementClass || !ExpectI32(LIBRARY_ID)) return false;
        length = static_cast<uint32_t>(count);
        return true;
    }
    bool ClassStart(int32_t id, int32_t first, const std::vector<uint8_t>& metadata) {
        if (id == first)
            return Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes)) && ExpectI32(id) &&
                   Expect(metadata);
        return Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithId)) && ExpectI32(id) && ExpectI32(first);
    }
    bool RawString(std::string_view& out) {
        uint32_t length = 0;
        // The prefix reader moves the position past the prefix, so the length is compared with
        // what is left after it. The result is a view into the stream and not a copy.
        if (engine::nrbf::ReadLengthPrefix(bytes_, pos_, length) != engine::nrbf::LengthPrefix::Read) return false;
        if (length > Remaining()) return false;
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    // A new text object under the next id, or a reference to one read earlier.
    bool Text(std::string& out) {
        // A text that repeats an earlier one under a new id is accepted as well; the reader does
        // not insist on the sharing that the writer produces.
        std::string_view text;
        if (Byte(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString))) {
            int32_t id = NewId();
            if (!ExpectI32(id) || !RawString(text)) return false;
            scratch_.textsById[static_cast<size_t>(id)] = text;
        } else if (Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference))) {
            int32_t id = 0;
            // The id must already have been handed out, which rules out forward references and
            // keeps the index below inside the list.
            if (!I32(id) || id <= 0 || id >= next_) return false;
            text = scratch_.textsById[static_cast<size_t>(id)];
            // Worlds, arrays, levels and states leave a null view under their ids. An empty text
            // passes, because its view has length zero but still points into the stream.
            if (!text.data()) return false;  // not a text object
        } else {
            return false;
        }
        // Counts each copy, including those made through references, and is tested before the text
        // is copied.
        textBytes_ += text.size();
        if (textBytes_ > DIRECT_READ_MAX_TEXT) return false;
        out.assign(text);
        return true;
    }

    std::span<const uint8_t> bytes_;
    Scratch& scratch_;
    size_t pos_ = 0;
    size_t textBytes_ = 0;
    int32_t next_ = 0;
};

}  // namespace

// The whole stream is built before its size is compared with the limit, so on false the output
// holds the complete oversized stream and not a shortened one.
bool SaveFormat::WriteStream(const LevelCollection& collection, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    DirectWriter(out, ThreadScratch()).Collection(collection);
    return out.size() <= maxBytes;
}

bool SaveFormat::TryReadStream(std::span<const uint8_t> bytes, LevelCollection& collection) {
    collection = LevelCollection();
    // False here says nothing about whether the save is valid, only that this route does not take
    // it; FromGraph is the one that gives a verdict with a reason. A stream of exactly 65,536
    // bytes is still read directly.
    if (bytes.size() > DIRECT_READ_MAX_BYTES) return false;
    if (DirectReader(bytes, ThreadScratch()).Collection(collection)) return true;
    // The direct reader may have created worlds before it gave up, so the collection is emptied
    // again.
    collection = LevelCollection();
    return false;
}
