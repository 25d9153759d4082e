/*
 * Pins down the binary save format for level collections and save headers from both sides. The
 * graph path turns a collection into an NrbfGraph with SaveFormat::ToGraph and then into bytes,
 * and reads it back the same way in reverse; the direct path writes and reads the bytes without a
 * graph. The tests first fix class names, member order and types, then feed in a hand-built stream
 * and graphs of the wrong shape. The last part holds the direct path to the graph path: equal
 * bytes when writing, and the same value or refusal when reading, even for damaged streams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/core/Logger.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/flow/saves/BinaryDataFormatter.h"
#include "game/flow/saves/SaveFormat.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::NrbfGraph;
using engine::NrbfObject;
using engine::NrbfPrimitiveType;
using engine::NrbfTypeInfo;

const std::string LIB = SaveFormat::LIBRARY_NAME;

// Returns a value, so it cannot use ASSERT: a failed write is reported, and the caller goes on
// with whatever bytes there are.
std::vector<uint8_t> Encode(const NrbfGraph& graph) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::NrbfWriter::Write(graph, bytes, error)) << error;
    return bytes;
}

// Goes through the formatter as a whole, which tries the direct reader first and then the graph
// path. The stream only views the bytes, so they must outlive the call.
bool Decode(const std::vector<uint8_t>& bytes, LevelCollection& out) {
    BinaryDataFormatter formatter;
    MemoryStream stream{std::span<const uint8_t>(bytes)};
    return formatter.TryDeserialize(stream, out);
}

// Gives a pointer into the graph, so changes made through it are encoded later. It is null if no
// object has the class, and callers use it unchecked; that holds for the graphs of Small(), which
// contain every class asked for.
NrbfObject* First(NrbfGraph& graph, const std::string& className) {
    for (auto& [id, object] : graph.objects)
        if (object.IsClass() && object.className == className) return &object;
    return nullptr;
}

// The smallest collection that still has a level with a cutscene and one without. The second is
// what yields the null member checked below.
LevelCollection Small() {
    LevelCollection collection;
    World world(0, "World 1");
    world.Levels.emplace_back(0, 0, "W1 01 - Basic intro", "CutScene01");
    world.Levels.emplace_back(0, 1, "W1 02 - filler");
    // Copies the world, so its levels must be added before this line.
    collection.Worlds.push_back(world);
    collection.Update();
    return collection;
}

struct MemberShape {
    std::string name;
    NrbfTypeInfo type;
};

// Compares members by position, because their order is part of the format. The size check returns
// from this helper before the loop could index past the shorter list, but it does not end the
// calling test.
void ExpectShape(const NrbfObject& object, const std::string& className, const std::vector<MemberShape>& members) {
    SCOPED_TRACE(className);
    EXPECT_EQ(object.className, className);
    EXPECT_EQ(object.libraryName, LIB);
    ASSERT_EQ(object.members.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(object.members[i].name, members[i].name);
        EXPECT_TRUE(object.members[i].type == members[i].type) << members[i].name;
    }
}

// What earlier runs read back depends on these names, order and types staying exactly as they are.
TEST(SaveFormatStream, CarriesTheFixedClassesMembersAndTypes) {
    NrbfGraph written;
    SaveFormat::ToGraph(Small(), written);
    std::vector<uint8_t> bytes = Encode(written);
    // One record byte and four little-endian 32-bit numbers, 1, -1, 1 and 0, which makes 17 bytes.
    const std::vector<uint8_t> header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    // The comparison below reads 17 bytes from the stream, so it must be longer than that.
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));

    // The shape is checked on a graph read back from the bytes, not on the one that was written,
    // so it shows what the stream really carries.
    NrbfGraph graph;
    std::string error;
    ASSERT_TRUE(engine::NrbfReader::Read(bytes, graph, error)) << error;
    auto Int32 = NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32);
    auto Bool = NrbfTypeInfo::Primitive(NrbfPrimitiveType::Boolean);
    auto Str = NrbfTypeInfo::String();
    ExpectShape(*graph.Root(), "LevelCollection", {{"<Worlds>k__BackingField", NrbfTypeInfo::Class("World[]", LIB)}});
    const NrbfObject* worlds = graph.GetReferenced(*graph.Root(), "<Worlds>k__BackingField");
    ASSERT_NE(worlds, nullptr);
    EXPECT_TRUE(worlds->elementType == NrbfTypeInfo::Class("World", LIB));
    // std::get throws if the element is anything but a reference, so an object written in another
    // form fails the test here.
    const NrbfObject* world = graph.Get(std::get<engine::NrbfRef>(worlds->elements[0]).id);
    ExpectShape(*world, "World",
                {{"<ID>k__BackingField", Int32},
                 {"<Levels>k__BackingField", NrbfTypeInfo::Class("Level[]", LIB)},
                 {"<Name>k__BackingField", Str},
                 {"<Locked>k__BackingField", Bool},
                 {"<Completed>k__BackingField", Bool},
                 {"<Hard>k__BackingField", Bool},
                 {"<EndWithcredits>k__BackingField", Bool}});
    const NrbfObject* levels = graph.GetReferenced(*world, "<Levels>k__BackingField");
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->elementType == NrbfTypeInfo::Class("Level", LIB));
    // Takes the second level, since it has no cutscene: the member must stay declared as a string
    // even when its value is null.
    const NrbfObject* level = graph.Get(std::get<engine::NrbfRef>(levels->elements[1]).id);
    ExpectShape(*level, "Level",
                {{"<State>k__BackingField", NrbfTypeInfo::Class("Level+LevelState", LIB)},
                 {"<ID>k__BackingField", Int32},
                 {"<WorldID>k__BackingField", Int32},
                 {"<Name>k__BackingField", Str},
                 {"<Cutscene>k__BackingField", Str},
                 {"<ShowLoadingScreen>k__BackingField", Bool}});
    EXPECT_TRUE(level->IsNullMember("<Cutscene>k__BackingField"));
    const NrbfObject* state = graph.GetReferenced(*level, "<State>k__BackingField");
    ASSERT_NE(state, nullptr);
    ExpectShape(*state, "Level+LevelState", {{"value__", Int32}});
    EXPECT_TRUE(state->valueType);  // written inline, as an enumeration is
}

// Bytes laid out by hand the way a standard writer lays out a one-world, one-level collection: the library record
// first, the worlds array and its objects after their references, the state enumeration inline.
class StreamBuilder {
public:
    StreamBuilder& U8(uint8_t v) { return bytes.push_back(v), *this; }
    // Lowest byte first, so 2 becomes 02 00 00 00. The cast to unsigned keeps the shifts well
    // defined for negative numbers: -1 gives four FF bytes.
    StreamBuilder& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length takes one byte only below 128; from there on the format spreads it over several
    // bytes, which this builder does not do.
    StreamBuilder& Str(const std::string& s) {
        U8(static_cast<uint8_t>(s.size()));  // every text here is shorter than 128 bytes
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Names(std::initializer_list<const char*> names) {
        I32(static_cast<int32_t>(names.size()));
        for (const char* n : names) Str(n);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

TEST(SaveFormatStream, ReadsTheLayoutOfAStandardWriter) {
    StreamBuilder s;
    // The header, naming object 1 as the root. The library record after it gets id 2, which the
    // later class records refer to.
    s.U8(0).I32(1).I32(-1).I32(1).I32(0);
    s.U8(12).I32(2).Str(LIB);
    // Object 1 is the collection. Its single member is declared as World[] from library 2 and
    // holds, on the next line, a reference to object 3, which follows later.
    s.U8(5).I32(1).Str("LevelCollection").Names({"<Worlds>k__BackingField"}).U8(4).Str("World[]").I32(2).I32(2);
    s.U8(9).I32(3);
    // Object 3 is the worlds array, with one dimension and one element; that element is a
    // reference to object 4.
    s.U8(7).I32(3).U8(0).I32(1).I32(1).U8(4).Str("World").I32(2);
    s.U8(9).I32(4);
    s.U8(5).I32(4).Str("World").Names({"<ID>k__BackingField", "<Levels>k__BackingField", "<Name>k__BackingField",
                                       "<Locked>k__BackingField", "<Completed>k__BackingField", "<Hard>k__BackingField",
                                       "<EndWithcredits>k__BackingField"});
    // One type code per member, in the order of the names: 0 for a primitive, 4 for a class, 1 for
    // a string. The next line adds details where a code needs them: 8 for Int32, class name and
    // library for Level[], 1 for each of the four booleans, nothing for the string. Its final 2 is
    // the library of World.
    s.U8(0).U8(4).U8(1).U8(0).U8(0).U8(0).U8(0);
    s.U8(8).Str("Level[]").I32(2).U8(1).U8(1).U8(1).U8(1).I32(2);
    // The values in member order: ID 3, a reference to levels array 5, a string stored as object
    // 6, then Locked false and the other three flags true.
    s.I32(3).U8(9).I32(5).U8(6).I32(6).Str("World 2 - HARD").U8(0).U8(1).U8(1).U8(1);
    s.U8(7).I32(5).U8(0).I32(1).I32(1).U8(4).Str("Level").I32(2);
    s.U8(9).I32(7);
    s.U8(5).I32(7).Str("Level").Names({"<State>k__BackingField", "<ID>k__BackingField", "<WorldID>k__BackingField",
                                       "<Name>k__BackingField", "<Cutscene>k__BackingField",
                                       "<ShowLoadingScreen>k__BackingField"});
    // Type codes for the six Level members, with their details on the next line. The string
    // members again add nothing there.
    s.U8(4).U8(0).U8(0).U8(1).U8(1).U8(0);
    s.Str("Level+LevelState").I32(2).U8(8).U8(8).U8(1).I32(2);
    // The state sits inside the level's own values instead of behind a reference, under the
    // negative id -8. Its one value, 2, is the Complete expected below.
    s.U8(5).I32(-8).Str("Level+LevelState").Names({"value__"}).U8(0).U8(8).I32(2).I32(2);
    // ID 4 and WorldID 3, then the name as a new string. The cutscene is a reference to object 6,
    // the world's name, so the reader must keep strings by id.
    s.I32(4).I32(3).U8(6).I32(9).Str("W2 05 - filler").U8(9).I32(6).U8(1);
    s.U8(11);

    LevelCollection collection;
    LogCapture log;
    ASSERT_TRUE(Decode(s.bytes, collection)) << testing::PrintToString(log.AllTexts());
    ASSERT_EQ(collection.Worlds.size(), 1u);
    const World& world = collection.Worlds[0];
    EXPECT_EQ(world.ID, 3);
    EXPECT_EQ(world.Name, "World 2 - HARD");
    EXPECT_FALSE(world.Locked);
    EXPECT_TRUE(world.Completed);
    EXPECT_TRUE(world.Hard);
    EXPECT_TRUE(world.EndWithcredits);
    ASSERT_EQ(world.Levels.size(), 1u);
    const Level& level = world.Levels[0];
    EXPECT_EQ(level.State, Level::LevelState::Complete);
    EXPECT_EQ(level.ID, 4);
    EXPECT_EQ(level.WorldID, 3);
    EXPECT_EQ(level.Name, "W2 05 - filler");
    EXPECT_EQ(level.Cutscene, "World 2 - HARD");  // the same string object met again through a reference
    EXPECT_TRUE(level.ShowLoadingScreen);
}

// Shape and hand-laid bytes are covered above; this shows that no value changes on the way out and
// back.
TEST(SaveFormatStream, WholeTableComesBackEqual) {
    LevelCollection original = savetest::ModifiedCollection();
    NrbfGraph graph;
    SaveFormat::ToGraph(original, graph);
    LevelCollection back;
    ASSERT_TRUE(Decode(Encode(graph), back));
    savetest::ExpectSameCollection(original, back);
}

// Streams that are well formed but do not have the record's shape: each must be refused whole, with the reason
// logged, never half-read.
TEST(SaveFormatStream, RefusesGraphsOfTheWrongShape) {
    using Mutation = std::function<void(NrbfGraph&)>;
    // The reason is a fragment looked for in the log, so a case passes only when the stream is
    // refused on the intended ground.
    struct Case {
        const char* name;
        Mutation mutate;
        const char* reason;
    };
    // Members are picked by position in the fixed order: 0 in World is the ID, 5 in Level the
    // loading screen flag, 3 the level name. For the state, 3 and -1 lie just outside the values,
    // of which Complete is 2.
    const Case cases[] = {
        {"unknown member", [](NrbfGraph& g) { First(g, "Level")->AddInt32("<Stars>k__BackingField", 3); },
         "unknown member"},
        {"wrong member type",
         [](NrbfGraph& g) {
             auto& m = First(g, "World")->members[0];
             // Type and value change together, so the stream stays well formed and the refusal
             // comes from the record's shape.
             m.type = NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int64);
             m.value = int64_t(0);
         },
         "has type"},
        {"string where a bool belongs",
         [](NrbfGraph& g) {
             auto& m = First(g, "Level")->members[5];
             m.type = NrbfTypeInfo::String();
             m.value = std::string("false");
         },
         "has type"},
        {"missing member", [](NrbfGraph& g) { First(g, "Level")->members.pop_back(); }, "missing member"},
        {"wrong class", [](NrbfGraph& g) { First(g, "World")->className = "Planet"; }, "expected class World"},
        {"wrong library",
         [](NrbfGraph& g) { First(g, "Level")->libraryName = "Other, Version=1.0.0.0, Culture=neutral"; },
         "expected class Level"},
        {"enumeration value out of range",
         [](NrbfGraph& g) { First(g, "Level+LevelState")->members[0].value = int32_t(3); }, "out of range"},
        {"negative enumeration value",
         [](NrbfGraph& g) { First(g, "Level+LevelState")->members[0].value = int32_t(-1); }, "out of range"},
        {"null level in the array",
         [](NrbfGraph& g) {
             // Arrays are found by their element type, because First() looks at class objects
             // only. The empty value stands for null.
             for (auto& [id, o] : g.objects)
                 if (o.IsArray() && o.elementType.className == "Level") o.elements[0] = {};
         },
         "is null"},
        {"null level name", [](NrbfGraph& g) { First(g, "Level")->members[3].value = {}; }, "is null"},
        {"array of another class",
         [](NrbfGraph& g) {
             for (auto& [id, o] : g.objects)
                 if (o.IsArray() && o.elementType.className == "World") o.elementType.className = "Level";
         },
         "is not a World[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfGraph graph;
        SaveFormat::ToGraph(Small(), graph);
        c.mutate(graph);
        std::vector<uint8_t> bytes = Encode(graph);
        // A new capture for each case, so a message from the case before cannot satisfy the
        // checks.
        LogCapture log;
        // Starts out filled, so that an empty result proves a refused read clears what the caller
        // passed in.
        LevelCollection out = Small();
        EXPECT_FALSE(Decode(bytes, out));
        EXPECT_TRUE(out.Worlds.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[BinaryDataFormatter] Could not deserialize LevelCollection. "
                                                  "Exception =\n"));
        EXPECT_TRUE(log.Contains(c.reason)) << testing::PrintToString(log.AllTexts());
    }
}

// A stream that reads well but has another root class gives false without an error, whereas bytes
// that are no such stream at all give false with one. Callers can tell the two apart by the log
// alone.
TEST(SaveFormatStream, StreamOfAnotherRecordIsNotACollectionAndNotAnError) {
    NrbfGraph headers;
    SaveFormat::ToGraph(std::vector<SaveGameHeader>{SaveGameHeader("a", "b", "c", "d", "1.0", "")}, headers);
    NrbfGraph other;
    other.AddClass(1, "Settings", LIB).AddInt32("<Volume>k__BackingField", 3);
    for (const NrbfGraph* graph : {&headers, &other}) {
        LogCapture log;
        LevelCollection out;
        EXPECT_FALSE(Decode(Encode(*graph), out));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.AllTexts());
    }
    LogCapture log;
    LevelCollection out;
    EXPECT_FALSE(Decode({1, 2, 3}, out));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[BinaryDataFormatter] Could not deserialize LevelCollection"));
}

// Many references to one shared object must not expand into an unbounded copy.
TEST(SaveFormatStream, RefusesSharedObjectsThatExpandBeyondTheBudget) {
    NrbfGraph graph;
    auto& root = graph.AddClass(1, "LevelCollection", LIB);
    root.AddClassReference("<Worlds>k__BackingField", "World[]", LIB, 2);
    // All 2000 elements refer to the same world, whose array refers 2000 times to one level.
    // Copied out, that is 2000 * 2000 = 4,000,000 levels, with 800 MB of name characters alone,
    // from a stream holding about 4000 five-byte references and a handful of objects.
    graph.AddArray(2, NrbfTypeInfo::Class("World", LIB), std::vector<engine::NrbfValue>(2000, engine::NrbfRef{3}));
    graph.AddClass(3, "World", LIB)
        .AddInt32("<ID>k__BackingField", 0)
        .AddClassReference("<Levels>k__BackingField", "Level[]", LIB, 4)
        .AddString("<Name>k__BackingField", "w")
        .AddBoolean("<Locked>k__BackingField", false)
        .AddBoolean("<Completed>k__BackingField", false)
        .AddBoolean("<Hard>k__BackingField", false)
        .AddBoolean("<EndWithcredits>k__BackingField", false);
    graph.AddArray(4, NrbfTypeInfo::Class("Level", LIB), std::vector<engine::NrbfValue>(2000, engine::NrbfRef{5}));
    graph.AddClass(5, "Level", LIB)
        .AddClassReference("<State>k__BackingField", "Level+LevelState", LIB, 6)
        .AddInt32("<ID>k__BackingField", 0)
        .AddInt32("<WorldID>k__BackingField", 0)
        .AddString("<Name>k__BackingField", std::string(200, 'x'))
        .AddString("<Cutscene>k__BackingField", std::nullopt)
        .AddBoolean("<ShowLoadingScreen>k__BackingField", false);
    graph.AddClass(6, "Level+LevelState", LIB, true).AddInt32("value__", 0);
    LogCapture log;
    LevelCollection out;
    EXPECT_FALSE(Decode(Encode(graph), out));
    EXPECT_TRUE(log.Contains("expands beyond"));
}

TEST(SaveHeaderFormat, HeadersComeBackWithTimeAndText) {
    SaveGameHeader::DateTime time = SaveGameHeader::DateTime::FromCalendar(2024, 3, 5, 9, 7, 30);
    std::vector<SaveGameHeader> headers = {
        SaveGameHeader("Autosave (default_user)", "game", "Ulorra", "default_user", "1.0", "", time),
        SaveGameHeader("Slot 2", "other", "Ulorra", "someone", "2.0", "a description", time),
    };
    // The text stops at minutes, so the 30 seconds do not appear; they still count in the
    // comparison after reading.
    EXPECT_EQ(headers[0].ToString(), "Autosave (default_user) - game (5 Mar 2024 09:07)");
    // A tick is 100 ns, counted from the first day of year 1, hence 0. The start of 2000 lies
    // 730119 days later, at 864000000000 ticks a day.
    EXPECT_EQ(SaveGameHeader::DateTime::FromCalendar(1, 1, 1, 0, 0).ticks, 0);
    // 2000-01-01 00:00 is a well-known tick count.
    EXPECT_EQ(SaveGameHeader::DateTime::FromCalendar(2000, 1, 1, 0, 0).ticks, 630822816000000000LL);

    NrbfGraph graph;
    SaveFormat::ToGraph(headers, graph);
    BinaryDataFormatter formatter;
    std::vector<uint8_t> bytes = Encode(graph);
    MemoryStream stream{std::span<const uint8_t>(bytes)};
    std::vector<SaveGameHeader> back;
    ASSERT_TRUE(formatter.TryDeserialize(stream, back));
    EXPECT_EQ(back, headers);
    // The equality above would hold for any kind that survives the trip; this fixes it as local
    // time.
    EXPECT_EQ(back[0].TimeCreated.kind, SaveGameHeader::DateTime::KIND_LOCAL);
}

// The direct stream writer and reader stand in for the graph path at every save point: the writer must give the
// graph writer's bytes and the reader the graph reader's verdict, or saves of one would not read in the other.
std::vector<uint8_t> GraphBytes(const LevelCollection& collection) {
    NrbfGraph graph;
    SaveFormat::ToGraph(collection, graph);
    return Encode(graph);
}

// SIZE_MAX lifts the size limit, so the bytes alone are compared.
std::vector<uint8_t> DirectBytes(const LevelCollection& collection) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SaveFormat::WriteStream(collection, bytes, SIZE_MAX));
    return bytes;
}

TEST(SaveFormatDirect, WriterGivesTheGraphWritersBytes) {
    LevelCollection repeated = Small();
    // The graph writer's treatment of repeated texts must be matched byte for byte, across worlds,
    // levels and cutscenes.
    repeated.Worlds[0].Name = "W1 02 - filler";  // the same text as a world name, a level name and a cutscene
    repeated.Worlds[0].Levels[0].Cutscene = "W1 02 - filler";
    repeated.Worlds[0].Levels[1].Cutscene = "";
    // Adds a copy of the vector's own first element, which push_back allows even when it has to
    // grow. Every text in the second world has then occurred before.
    repeated.Worlds.push_back(repeated.Worlds[0]);
    LevelCollection noLevels;
    noLevels.Worlds.emplace_back(0, "empty");
    const std::pair<const char*, LevelCollection> cases[] = {
        {"the saved table", savetest::ModifiedCollection()},
        {"a new game", LevelCollection::Generate()},
        {"repeated and empty texts", repeated},
        {"a world without levels", noLevels},
        {"no worlds", LevelCollection()},
    };
    for (const auto& [name, collection] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DirectBytes(collection), GraphBytes(collection));
    }
    // The room left in the save buffer bounds the stream, as it bounds the graph writer's.
    std::vector<uint8_t> bytes;
    // The limit is inclusive: exactly the needed size is accepted and one byte less is refused.
    size_t size = GraphBytes(Small()).size();
    EXPECT_TRUE(SaveFormat::WriteStream(Small(), bytes, size));
    EXPECT_FALSE(SaveFormat::WriteStream(Small(), bytes, size - 1));
    std::vector<uint8_t> buffer(size - 1);
    MemoryStream stream{std::span<uint8_t>(buffer)};
    LogCapture log;
    EXPECT_FALSE(BinaryDataFormatter().Serialize(stream, Small()));
    // A refused write must leave the stream where it was, with no partial save at its start.
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_TRUE(log.Contains("stream exceeds the limit"));
}

// What the graph path makes of a stream: the value and, on refusal, the reason it gives.
struct Verdict {
    bool ok = false;
    LevelCollection value;
    std::string error;
};

Verdict GraphVerdict(std::span<const uint8_t> bytes) {
    Verdict verdict;
    NrbfGraph graph;
    if (!engine::NrbfReader::Read(bytes, graph, verdict.error)) return verdict;
    verdict.ok = SaveFormat::FromGraph(graph, verdict.value, verdict.error) == SaveFormat::ReadResult::Ok;
    return verdict;
}

// The formatter (direct reader first) against the graph path alone on one stream.
void ExpectSameVerdict(const std::vector<uint8_t>& bytes) {
    Verdict expected = GraphVerdict(bytes);
    LevelCollection direct;
    if (SaveFormat::TryReadStream(bytes, direct)) {
        ASSERT_TRUE(expected.ok) << "the direct reader took a stream the graph path refuses: " << expected.error;
        savetest::ExpectSameCollection(expected.value, direct);
    }
    LogCapture log;
    LevelCollection out;
    ASSERT_EQ(Decode(bytes, out), expected.ok);
    if (expected.ok) {
        savetest::ExpectSameCollection(expected.value, out);
    } else {
        EXPECT_TRUE(out.Worlds.empty());
        // No reason means the stream holds another record, for which no error is logged.
        if (!expected.error.empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, expected.error)) << expected.error;
        }
    }
}

TEST(SaveFormatDirect, ReaderTakesTheSavedTableAsTheGraphPathDoes) {
    std::vector<uint8_t> bytes = GraphBytes(savetest::ModifiedCollection());
    LevelCollection direct;
    // Guards the speed path itself: a direct reader that declined everything would still pass
    // ExpectSameVerdict through the fallback.
    ASSERT_TRUE(SaveFormat::TryReadStream(bytes, direct));
    savetest::ExpectSameCollection(savetest::ModifiedCollection(), direct);
    ExpectSameVerdict(bytes);
}

// Damaged streams: whatever the direct reader does not take goes to the graph path, so each is refused with the
// graph path's reason and nothing is half-read.
TEST(SaveFormatDirect, DamagedStreamsGetTheGraphPathsVerdict) {
    const std::vector<uint8_t> good = GraphBytes(Small());
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    // The version case changes byte 9, the lowest byte of the header's third number: one record
    // byte and two four-byte numbers come before it.
    const Case cases[] = {
        {"cut before the end record", [](auto& b) { b.pop_back(); }, "stream truncated"},
        {"a byte after the end record", [](auto& b) { b.push_back(0); }, "bytes after the end record"},
        {"another format version", [](auto& b) { b[9] = 2; }, "unsupported format version"},
        {"a text length past the end",
         [](auto& b) {
             // The byte before a text is its length, here 14. Raised to 0x7F it claims 127 bytes,
             // more than remain in the stream after the last level's name.
             const std::string name = "W1 02 - filler";
             auto at = std::search(b.begin(), b.end(), name.begin(), name.end());
             ASSERT_NE(at, b.end());
             *(at - 1) = 0x7F;
         },
         "beyond the end"},
        {"half the stream", [](auto& b) { b.resize(b.size() / 2); }, "NRBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        LevelCollection out;
        // Checked apart from the comparison below, so that each case is known to be refused by
        // both readers and for the expected reason.
        EXPECT_FALSE(SaveFormat::TryReadStream(bytes, out));
        EXPECT_FALSE(GraphVerdict(bytes).ok);
        EXPECT_TRUE(GraphVerdict(bytes).error.find(c.reason) != std::string::npos) << GraphVerdict(bytes).error;
        ExpectSameVerdict(bytes);
    }
    // Every cut and every single-byte change of a small save: values a reader checks (booleans, states, ids,
    // lengths, record codes) all appear among these.
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size));
        ExpectSameVerdict(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
    }
    // Not every change does damage: a 0 in an ID turned into 1 is still a valid save, and then
    // both paths must read the same new value.
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t value :
             {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(9), uint8_t(0x80), uint8_t(0xFF)}) {
            // Writing the value already there would only test the undamaged stream again.
            if (good[at] == value) continue;
            SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(value));
            std::vector<uint8_t> bytes = good;
            bytes[at] = value;
            ExpectSameVerdict(bytes);
        }
}

}  // namespace
