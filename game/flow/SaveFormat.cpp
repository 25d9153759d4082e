/*
 * Translates the game's progress and the list of save headers to and from a graph of NRBF records.
 * Writing walks the data once, hands out ascending ids and links the records through them. Reading
 * looks at the root to tell a graph of another type from a malformed one, then lets GraphReader
 * check each object against a table of expected members before copying its values. Both directions
 * share the member names, so a changed field needs its writer, its table and its reader changed
 * together.
 */
#include "game/flow/SaveFormat.h"

#include <span>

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
// Flat charge per visited class object, on top of its string lengths. Four worlds of fifteen
// levels cost 64 for the root, 4 x 64 for the worlds and 60 x 128 for the levels with their
// states: 8000 bytes before strings.
constexpr size_t RECORD_COST = 64;

namespace member {
// These names are written as they stand and compared character by character on reading, so
// renaming one, even in letter case, makes existing saves fail with an unknown member.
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
// The single integer held by an enumeration object such as the level state.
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
// The plus sign joins a nested type to its outer type in .NET type names.
constexpr const char* LEVEL_STATE = "Level+LevelState";
constexpr const char* SAVE_GAME_HEADER = "SaveGameHeader";

NrbfTypeInfo GameClass(const char* name) { return NrbfTypeInfo::Class(name, LIBRARY); }
NrbfTypeInfo Int32() { return NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32); }
NrbfTypeInfo Boolean() { return NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean); }

// One row of a member table: the exact name and the exact declared type that CheckClass demands.
struct Expected {
    const char* name;
    NrbfTypeInfo type;
};

// The table is built on the first call, so it reads LIBRARY then and not during static
// initialisation. The other member tables work the same way.
const std::vector<Expected>& CollectionMembers() {
    static const std::vector<Expected> members = {{member::WORLDS, GameClass("World[]")}};
    return members;
}

const std::vector<Expected>& WorldMembers() {
    static const std::vector<Expected> members = {
        {member::ID, Int32()},       {member::LEVELS, GameClass("Level[]")}, {member::NAME, NrbfTypeInfo::String()},
        {member::LOCKED, Boolean()}, {member::COMPLETED, Boolean()},        {member::HARD, Boolean()},
        {member::END_WITH_CREDITS, Boolean()},
    };
    return members;
}

// The state is declared as a class of the game library, not as an integer, because the enumeration
// has a record of its own with one member.
const std::vector<Expected>& LevelMembers() {
    static const std::vector<Expected> members = {
        {member::STATE, GameClass(LEVEL_STATE)},  {member::ID, Int32()},
        {member::WORLD_ID, Int32()},              {member::NAME, NrbfTypeInfo::String()},
        {member::CUTSCENE, NrbfTypeInfo::String()}, {member::SHOW_LOADING_SCREEN, Boolean()},
    };
    return members;
}

const std::vector<Expected>& LevelStateMembers() {
    static const std::vector<Expected> members = {{member::VALUE, Int32()}};
    return members;
}

const std::vector<Expected>& HeaderMembers() {
    static const std::vector<Expected> members = {
        {member::IDENTIFIER, NrbfTypeInfo::String()},  {member::NAME, NrbfTypeInfo::String()},
        {member::GAME_NAME, NrbfTypeInfo::String()},   {member::USER, NrbfTypeInfo::String()},
        {member::VERSION, NrbfTypeInfo::String()},     {member::DESCRIPTION, NrbfTypeInfo::String()},
        {member::TIME_CREATED, NrbfTypeInfo::Primitive(NrbfPrimitiveType::DateTime)},
    };
    return members;
}

// Builds the type text for error messages; the class name and the primitive type's number appear
// just when the type has them.
std::string Describe(const NrbfTypeInfo& type) {
    std::string text = engine::nrbf::BinaryTypeName(type.binaryType);
    if (!type.className.empty()) text += " \"" + type.className + "\"";
    if (type.primitiveType != NrbfPrimitiveType::None) text += " " + std::to_string(static_cast<int>(type.primitiveType));
    return text;
}

// The class name alone is not enough: the library must match too, or FromGraph reports the root as
// another type.
bool IsGameClass(const NrbfObject& object, const char* className) {
    return object.IsClass() && object.className == className && object.libraryName == LIBRARY;
}

// Serves one read: the budget is spent across the whole graph and is not refilled. A method that
// fails stores its message in the caller's error string and returns false or null, and the callers
// pass the failure up without replacing the text. The graph and the error string are held by
// reference and must outlive the reader.
class GraphReader {
public:
    GraphReader(const NrbfGraph& graph, std::string& error) : graph_(graph), error_(error) {}

    bool Collection(const NrbfObject& root, LevelCollection& out) {
        if (!CheckClass(&root, LEVEL_COLLECTION, CollectionMembers())) return false;
        const NrbfObject* worlds = nullptr;
        if (!ReferencedArray(root, member::WORLDS, WORLD, worlds)) return false;
        if (!worlds) return true;  // a null array reads as no worlds, which the collection's IsOK refuses
        out.Worlds.reserve(worlds->elements.size());
        for (size_t i = 0; i < worlds->elements.size(); ++i) {
            const NrbfObject* object = Element(*worlds, i, "World[]");
            // The world is appended before it is read, so a failure leaves a partly filled entry
            // behind; FromGraph then resets the whole collection.
            if (!object || !ReadWorld(*object, out.Worlds.emplace_back())) return false;
        }
        return true;
    }

    bool Headers(const NrbfObject& root, std::vector<SaveGameHeader>& out) {
        // FromGraph has compared just the element type, so an array of headers with another shape
        // gets this far and counts as malformed, not as another type.
        if (!SingleArray(root, SAVE_GAME_HEADER)) return Fail("SaveGameHeader[] is not a single-dimension array");
        out.reserve(root.elements.size());
        for (size_t i = 0; i < root.elements.size(); ++i) {
            const NrbfObject* object = Element(root, i, "SaveGameHeader[]");
            if (!object || !ReadHeader(*object, out.emplace_back())) return false;
        }
        return true;
    }

    // Demands the array kind, exactly one length and the element class with its library, since the
    // readers index the elements as one flat list.
    static bool SingleArray(const NrbfObject& array, const char* elementClass) {
        return array.IsArray() && array.arrayType == NrbfArrayType::Single && array.lengths.size() == 1 &&
               array.elementType == GameClass(elementClass);
    }

private:
    bool Fail(std::string text) {
        error_ = std::move(text);
        return false;
    }

    bool Charge(size_t cost) {
        // Comparing before subtracting keeps the unsigned budget from wrapping: with 40 left, a
        // cost of 64 fails and the 40 stay.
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
        // Looks up each stored member in the table, so an unknown name or a different type stops
        // the read before a value is taken.
        for (const auto& m : object->members) {
            const Expected* match = nullptr;
            for (const Expected& e : expected)
                if (m.name == e.name) match = &e;
            if (!match) return Fail("unknown member \"" + m.name + "\" in " + className);
            if (!(m.type == match->type))
                return Fail("member \"" + m.name + "\" of " + className + " has type " + Describe(m.type) +
                            ", expected " + Describe(match->type));
        }
        // The loop above cannot notice an absent member, so the table is now walked the other way.
        for (const Expected& e : expected)
            if (!object->Find(e.name)) return Fail(std::string("missing member \"") + e.name + "\" in " + className);
        // All names are known and all expected ones are present by now, so a different count means
        // a duplicate. A Level with its ID stored twice has 7 members against 6 expected and fails
        // here.
        if (object->members.size() != expected.size())
            return Fail(std::string("repeated member in ") + className);
        // Charged per visit, not per stored object: a level referred to from three places pays 3 x
        // 64, plus its state and strings each time.
        return Charge(RECORD_COST);
    }

    // The member refers to a single-dimension array of the game class (null gives a null array).
    bool ReferencedArray(const NrbfObject& owner, const char* memberName, const char* elementClass, const NrbfObject*& out) {
        // Success can still leave this null, so callers must test the pointer as well as the
        // result.
        out = nullptr;
        if (owner.IsNullMember(memberName)) return true;
        const NrbfObject* array = graph_.GetReferenced(owner, memberName);
        // A null member has already returned, so a null pointer here means the reference leads to
        // no object, and that is an error.
        if (!array || !SingleArray(*array, elementClass))
            return Fail(std::string("member \"") + memberName + "\" of " + owner.className + " is not a " +
                        elementClass + "[]");
        out = array;
        return true;
    }

    // Follows one array element to its object. On null the error text is already set, so callers
    // just return false. The index must be below the element count.
    const NrbfObject* Element(const NrbfObject& array, size_t index, const char* arrayName) {
        // Elements are variants; get_if gives null for a null entry or a plain value, and the
        // message tells the two apart.
        const auto* ref = std::get_if<NrbfRef>(&array.elements[index]);
        if (!ref) {
            Fail(std::string(arrayName) + " element " + std::to_string(index) + " is " +
                 (engine::IsNull(array.elements[index]) ? "null" : "not an object"));
            return nullptr;
        }
        // A reference can carry an id that no object in the graph has.
        const NrbfObject* object = graph_.Get(ref->id);
        if (!object) Fail(std::string(arrayName) + " element " + std::to_string(index) + " refers to no object");
        return object;
    }

    bool RequiredString(const NrbfObject& object, const char* memberName, std::string& out) {
        if (!object.TryGetString(memberName, out))
            return Fail(std::string("member \"") + memberName + "\" of " + object.className + " is null");
        // The length is charged for each copy made, so a text shared by many objects is paid for
        // each time. An empty text costs nothing.
        return Charge(out.size());
    }

    // A string that may be null; a null reads as empty.
    bool OptionalString(const NrbfObject& object, const char* memberName, std::string& out) {
        std::optional<std::string> value;
        if (!object.TryGetStringOrNull(memberName, value))
            return Fail(std::string("member \"") + memberName + "\" of " + object.className + " is not a string");
        // Null and empty become the same here, and ToGraph later writes an empty string, so a null
        // header text does not survive a load and save.
        out = value.value_or(std::string());
        return Charge(out.size());
    }

    bool ReadWorld(const NrbfObject& object, World& out) {
        // Must stay ahead of the reads below, whose results are ignored.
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
            // The null test runs first, so no level is appended for a bad element.
            if (!level || !ReadLevel(*level, out.Levels.emplace_back())) return false;
        }
        return true;
    }

    bool ReadLevel(const NrbfObject& object, Level& out) {
        if (!CheckClass(&object, LEVEL, LevelMembers())) return false;
        object.TryGetInt32(member::ID, out.ID);
        object.TryGetInt32(member::WORLD_ID, out.WorldID);
        object.TryGetBoolean(member::SHOW_LOADING_SCREEN, out.ShowLoadingScreen);
        if (!RequiredString(object, member::NAME, out.Name)) return false;
        std::optional<std::string> cutscene;
        if (!object.TryGetStringOrNull(member::CUTSCENE, cutscene))
            return Fail("member \"" + std::string(member::CUTSCENE) + "\" of Level is not a string");
        // Unlike the header texts, the cutscene stays optional, so null and empty remain distinct
        // and are written back as they were.
        out.Cutscene = std::move(cutscene);
        if (out.Cutscene && !Charge(out.Cutscene->size())) return false;

        // The state is a separate object reached by reference and is required; a level without one
        // fails the whole read.
        const NrbfObject* state = graph_.GetReferenced(object, member::STATE);
        if (!state) return Fail("Level has no state");
        if (!CheckClass(state, LEVEL_STATE, LevelStateMembers())) return false;
        int32_t value = -1;
        state->TryGetInt32(member::VALUE, value);
        // Checked before the cast, so no number outside the enumeration enters the game. The test
        // relies on Locked being the lowest state and Complete the highest; a state added outside
        // that range would be refused.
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
        if (!OptionalString(object, member::NAME, out.Name) || !OptionalString(object, member::GAME_NAME, out.GameName) ||
            !OptionalString(object, member::USER, out.User) || !OptionalString(object, member::VERSION, out.Version) ||
            !OptionalString(object, member::DESCRIPTION, out.Description))
            return false;
        engine::NrbfDateTime time;
        object.TryGetDateTime(member::TIME_CREATED, time);
        // Ticks and kind are kept as separate values, from which ToGraph rebuilds the date.
        out.TimeCreated = {time.Ticks(), time.Kind()};
        return true;
    }

    const NrbfGraph& graph_;
    std::string& error_;
    size_t budget_ = EXPANSION_BUDGET;
};

}  // namespace

// Ids are given in walking order, two per world and two per level. With one world of two levels
// the root is 1, the worlds array 2, the world 3, its levels array 4, the first level 5 with state
// 6 and the second 7 with state 8; a second world would start at 9.
void SaveFormat::ToGraph(const LevelCollection& collection, NrbfGraph& graph) {
    graph.Clear();
    int32_t nextId = 1;
    NrbfObject& root = graph.AddClass(nextId++, LEVEL_COLLECTION, LIBRARY);
    int32_t worldsId = nextId++;
    // The reference names an id whose array is added at the end, once the ids of all worlds are
    // known.
    root.AddClassReference(member::WORLDS, "World[]", LIBRARY, worldsId);

    std::vector<NrbfValue> worldRefs;
    worldRefs.reserve(collection.Worlds.size());
    for (const World& world : collection.Worlds) {
        int32_t worldId = nextId++;
        // Reserved now because the world's record refers to its levels array before that array
        // exists.
        int32_t levelsId = nextId++;
        worldRefs.push_back(NrbfRef{worldId});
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
        // The element type is the bare class Level, while the member pointing here is declared as
        // Level[]. Reading checks both forms, so they must not be swapped.
        graph.AddArray(levelsId, GameClass(LEVEL), std::move(levelRefs));
    }
    graph.AddArray(worldsId, GameClass(WORLD), std::move(worldRefs));
    // Matches the first id handed out above, which went to the collection.
    graph.rootId = 1;
}

void SaveFormat::ToGraph(const std::vector<SaveGameHeader>& headers, NrbfGraph& graph) {
    graph.Clear();
    // Id 1 is kept for the array, which is the root here, so three headers get 2, 3 and 4.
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
    // Added last, when the references are complete. An empty list still gives a valid root array
    // with no elements.
    graph.AddArray(1, GameClass(SAVE_GAME_HEADER), std::move(refs));
    graph.rootId = 1;
}

// OtherType means the root is absent or not a collection, and leaves the error empty; Malformed
// means the right root with bad content, and comes with a message. The output is reset at the
// start and again on failure, so the caller never gets half a collection.
SaveFormat::ReadResult SaveFormat::FromGraph(const NrbfGraph& graph, LevelCollection& collection, std::string& error) {
    collection = LevelCollection();
    error.clear();
    const NrbfObject* root = graph.Root();
    if (!root || !IsGameClass(*root, LEVEL_COLLECTION)) return ReadResult::OtherType;
    GraphReader reader(graph, error);
    if (!reader.Collection(*root, collection)) {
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
    // Just the element type decides between another type and a header list; the shape is left to
    // the reader. A list with no headers reads as Ok.
    if (!root || !root->IsArray() || !(root->elementType == GameClass(SAVE_GAME_HEADER))) return ReadResult::OtherType;
    GraphReader reader(graph, error);
    if (!reader.Headers(*root, headers)) {
        // Drops the headers read before the failing one, so the result is all or nothing.
        headers.clear();
        return ReadResult::Malformed;
    }
    return ReadResult::Ok;
}
