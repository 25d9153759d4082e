/*
 * Parses hand-built byte streams with NrbfReader::Read and checks the resulting NrbfGraph: class
 * and library names, declared member types, values and the links between objects. Tests that
 * expect success go through ReadOk, start at the root or at a known id, and follow NrbfRef ids
 * from there. A stream may refer to an object before its record appears, so the checks look at the
 * finished graph and not at the order of records. The truncation test cuts the same streams short
 * and expects an error and an emptied graph.
 */
#include <gtest/gtest.h>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTestStreams.h"
#include "engine/serialization/NrbfWriter.h"

namespace engine {
namespace {

using nrbftest::Bytes;
using nrbftest::DeepChain;
using nrbftest::Field;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failed read
// the caller still gets the graph and runs on, so callers check Root() or Get() for null before
// they use the object.
NrbfGraph ReadOk(const std::vector<uint8_t>& bytes) {
    NrbfGraph graph;
    std::string error;
    EXPECT_TRUE(NrbfReader::Read(bytes, graph, error)) << error;
    return graph;
}

TEST(NrbfReader, ReadsTheProgressTreeWithForwardReferencesAndReusedClasses) {
    NrbfGraph g = ReadOk(nrbftest::SaveStream());
    const NrbfObject* collection = g.Root();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->className, "LevelCollection");
    EXPECT_EQ(collection->libraryName, nrbftest::GAME_LIBRARY);
    // The declared type of the member names the array class, "World[]"; the element type "World"
    // is kept on the array object itself.
    EXPECT_EQ(collection->members[0].type, NrbfTypeInfo::Class("World[]", nrbftest::GAME_LIBRARY));

    const NrbfObject* worlds = g.GetReferenced(*collection, Field("Worlds"));
    ASSERT_NE(worlds, nullptr);
    ASSERT_TRUE(worlds->IsArray());
    EXPECT_EQ(worlds->elementType, NrbfTypeInfo::Class("World", nrbftest::GAME_LIBRARY));
    ASSERT_EQ(worlds->elements.size(), 1u);
    // Array elements hold ids, not objects, so each one is looked up in the graph. std::get throws
    // if the element holds anything but an NrbfRef.
    const NrbfObject* world = g.Get(std::get<NrbfRef>(worlds->elements[0]).id);
    ASSERT_NE(world, nullptr);
    std::string name;
    // Each flag starts as the opposite of what the stream holds, so a lookup that returned true
    // without writing its result would fail the checks below.
    bool locked = true, completed = false, hard = true, credits = false;
    EXPECT_TRUE(world->TryGetString(Field("Name"), name));
    EXPECT_EQ(name, "World 1");
    EXPECT_TRUE(world->TryGetBoolean(Field("Locked"), locked));
    EXPECT_TRUE(world->TryGetBoolean(Field("Completed"), completed));
    EXPECT_TRUE(world->TryGetBoolean(Field("Hard"), hard));
    EXPECT_TRUE(world->TryGetBoolean(Field("EndWithcredits"), credits));
    EXPECT_FALSE(locked);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(hard);
    EXPECT_TRUE(credits);

    const NrbfObject* levels = g.GetReferenced(*world, Field("Levels"));
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->elements.size(), 2u);
    struct Expected {
        int32_t state, id;
        const char* name;
        bool loading;
    } expected[] = {{2, 0, "Level_1_1", true}, {1, 1, "Level_1_2", false}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NrbfObject* level = g.Get(std::get<NrbfRef>(levels->elements[i]).id);
        ASSERT_NE(level, nullptr);
        // The second level was written with ClassWithId: it has the same class, members and types.
        EXPECT_EQ(level->className, "Level");
        ASSERT_EQ(level->members.size(), 6u);
        EXPECT_EQ(level->members[4].type, NrbfTypeInfo::String());
        // The enum is written inline inside the level, yet it becomes an object of its own that
        // the member refers to. For the second level that object has the id -12, so negative ids
        // must resolve as well.
        const NrbfObject* state = g.GetReferenced(*level, Field("State"));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->className, "Level+LevelState");
        EXPECT_TRUE(state->valueType);
        int32_t value = -1, id = -1;
        EXPECT_TRUE(state->TryGetInt32("value__", value));
        EXPECT_EQ(value, expected[i].state);
        EXPECT_TRUE(level->TryGetInt32(Field("ID"), id));
        EXPECT_EQ(id, expected[i].id);
        EXPECT_TRUE(level->TryGetString(Field("Name"), name));
        EXPECT_EQ(name, expected[i].name);
        // The second cutscene is the first one's string object met again through a reference.
        std::optional<std::string> cutscene;
        EXPECT_TRUE(level->TryGetStringOrNull(Field("Cutscene"), cutscene));
        EXPECT_EQ(cutscene, std::optional<std::string>("Intro"));
        // Starts as the opposite of the expected flag, so an unwritten result shows.
        bool loading = !expected[i].loading;
        EXPECT_TRUE(level->TryGetBoolean(Field("ShowLoadingScreen"), loading));
        EXPECT_EQ(loading, expected[i].loading);
    }
}

TEST(NrbfReader, LookupsCheckTheValueKind) {
    NrbfGraph g = ReadOk(nrbftest::SaveStream());
    // 4 is the id that SaveStream gives the World record; the reader keeps the ids of the stream.
    const NrbfObject* world = g.Get(4);
    ASSERT_NE(world, nullptr);
    int32_t i = 0;
    bool b = false;
    std::string s;
    // A lookup of the wrong kind returns false and does not convert. The absent member below gives
    // the same false, and Find is what tells the two cases apart.
    EXPECT_FALSE(world->TryGetInt32(Field("Name"), i));     // a string
    EXPECT_FALSE(world->TryGetBoolean(Field("ID"), b));     // an Int32
    EXPECT_FALSE(world->TryGetString(Field("Levels"), s));  // a reference
    EXPECT_FALSE(world->TryGetInt32(Field("Missing"), i));
    EXPECT_EQ(world->Find(Field("Missing")), nullptr);
}

TEST(NrbfReader, ReadsALibraryDeclaredBetweenMemberValuesOfASystemClass) {
    NrbfGraph g = ReadOk(nrbftest::LateLibraryStream());
    const NrbfObject* root = g.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->className, "System.Collections.Generic.KeyValuePair`2");
    // The record of a system class carries no library id, so the name stays empty even though the
    // stream declares a library later on.
    EXPECT_TRUE(root->libraryName.empty());
    const NrbfObject* mode = g.GetReferenced(*root, "key");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->className, "Other.Mode");
    EXPECT_EQ(mode->libraryName, nrbftest::OTHER_LIBRARY);
    int32_t value = 0, count = 0;
    EXPECT_TRUE(mode->TryGetInt32("value__", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(root->TryGetInt32("value", value));  // MemberPrimitiveTyped in an Object member
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(root->TryGetInt32("count", count));
    EXPECT_EQ(count, 5);
}

TEST(NrbfReader, ReadsAnArrayRootWithNullRunsOfBothKinds) {
    NrbfGraph g = ReadOk(nrbftest::HeaderIndexStream());
    const NrbfObject* index = g.Root();
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(index->IsArray());
    ASSERT_EQ(index->elements.size(), 300u);
    // Slot 0 is a reference, the short run fills slots 1 to 10, the long run of 288 fills 11 to
    // 298, and slot 299 is the last reference: 1 + 10 + 288 + 1 = 300. A run that was one off
    // would move the second header.
    for (size_t i = 1; i < 299; ++i) ASSERT_TRUE(IsNull(index->elements[i])) << i;
    const NrbfObject* first = g.Get(std::get<NrbfRef>(index->elements[0]).id);
    const NrbfObject* second = g.Get(std::get<NrbfRef>(index->elements[299]).id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::string text;
    EXPECT_TRUE(first->TryGetString(Field("Identifier"), text));
    EXPECT_EQ(text, "Autosave (default_user)");
    EXPECT_TRUE(second->TryGetString(Field("GameName"), text));  // through a reference
    EXPECT_EQ(text, "Ulorra");
    EXPECT_TRUE(first->TryGetString(Field("Description"), text));
    EXPECT_EQ(text, "");
    // A null string member counts as present but not as a string: IsNullMember is true while
    // TryGetString returns false.
    EXPECT_TRUE(second->IsNullMember(Field("Description")));
    EXPECT_FALSE(second->TryGetString(Field("Description"), text));
    NrbfDateTime time;
    EXPECT_TRUE(second->TryGetDateTime(Field("TimeCreated"), time));
    // The raw value packs the kind into the top two bits above the ticks. Ticks() has to leave
    // those bits out, and Kind() has to return just them.
    EXPECT_EQ(time.Ticks(), nrbftest::HEADER_TICKS);
    EXPECT_EQ(time.Kind(), 2);
}

TEST(NrbfReader, ReadsEveryPrimitiveTypeAndTheSingleArrayRecords) {
    NrbfGraph g = ReadOk(nrbftest::PrimitivesStream());
    const NrbfObject* p = g.Root();
    ASSERT_NE(p, nullptr);
    // The comparison covers the held type as well as the number, so int16_t(-2) does not equal
    // int32_t(-2) and the casts below matter. A failed ASSERT leaves only the lambda, and the
    // remaining members are still checked.
    auto expect = [&](const char* name, NrbfValue expected) {
        const NrbfMember* m = p->Find(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->value, expected) << name;
    };
    expect("b", true);
    expect("u8", uint8_t(255));
    // The stream holds this character as the three UTF-8 bytes E2 82 AC, which the reader joins
    // into one 16-bit unit.
    expect("c", char16_t(0x20AC));
    // A decimal stays text, so its trailing zero survives.
    expect("m", NrbfDecimal{"-12.50"});
    expect("d", 1.5);
    expect("s16", int16_t(-2));
    expect("i32", int32_t(-100000));
    expect("i64", int64_t(0x123456789LL));
    expect("s8", int8_t(-5));
    expect("f", 0.25f);
    expect("ts", NrbfTimeSpan{10000000});
    expect("dt", NrbfDateTime{nrbftest::PRIMS_TIME_RAW});
    expect("u16", uint16_t(65535));
    expect("u32", uint32_t(4000000000u));
    expect("u64", UINT64_MAX);
    expect("obj", 2.5);

    const NrbfObject* ints = g.GetReferenced(*p, "ints");
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(ints->elementType, NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32));
    EXPECT_EQ(ints->elements, (std::vector<NrbfValue>{int32_t(1), int32_t(2), int32_t(3)}));
    const NrbfObject* names = g.GetReferenced(*p, "names");
    ASSERT_NE(names, nullptr);
    // The third element is a reference to the first string in the stream. The reader puts the text
    // itself in the slot, not an NrbfRef.
    EXPECT_EQ(names->elements, (std::vector<NrbfValue>{std::string("x"), std::monostate{}, std::string("x")}));
    const NrbfObject* objs = g.GetReferenced(*p, "objs");
    ASSERT_NE(objs, nullptr);
    EXPECT_EQ(objs->elements, (std::vector<NrbfValue>{int32_t(7), std::string("y")}));
}

// Every prefix of a valid stream is a truncated stream.
TEST(NrbfReader, RefusesEveryTruncation) {
    for (auto& [name, bytes] : nrbftest::ValidStreams()) {
        // n stops one short of the full size, which would be valid, and starts at 0, the empty
        // input.
        for (size_t n = 0; n < bytes.size(); ++n) {
            NrbfGraph g;
            // A value the reader has to overwrite: a refused read must leave the root id at 0, not
            // at what the caller had there.
            g.rootId = 99;
            std::string error;
            ASSERT_FALSE(NrbfReader::Read(std::span(bytes.data(), n), g, error)) << name << " at " << n;
            ASSERT_FALSE(error.empty());
            ASSERT_TRUE(g.objects.empty());
            ASSERT_EQ(g.rootId, 0);
        }
    }
}

TEST(NrbfReader, AcceptsNestingJustBelowTheLimit) {
    // The chain is the root plus ids 2 to 32, each written inline in the member of the one before,
    // which makes 32 objects.
    NrbfGraph g = ReadOk(DeepChain(32));
    EXPECT_EQ(g.objects.size(), 32u);
}

}  // namespace
}  // namespace engine
