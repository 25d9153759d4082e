#include <gtest/gtest.h>

#include <functional>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTestStreams.h"
#include "engine/serialization/NrbfWriter.h"

namespace engine {
namespace {

using nrbftest::Bytes;
using nrbftest::Field;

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
    EXPECT_EQ(collection->members[0].type, NrbfTypeInfo::Class("World[]", nrbftest::GAME_LIBRARY));

    const NrbfObject* worlds = g.GetReferenced(*collection, Field("Worlds"));
    ASSERT_NE(worlds, nullptr);
    ASSERT_TRUE(worlds->IsArray());
    EXPECT_EQ(worlds->elementType, NrbfTypeInfo::Class("World", nrbftest::GAME_LIBRARY));
    ASSERT_EQ(worlds->elements.size(), 1u);
    const NrbfObject* world = g.Get(std::get<NrbfRef>(worlds->elements[0]).id);
    ASSERT_NE(world, nullptr);
    std::string name;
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
        bool loading = !expected[i].loading;
        EXPECT_TRUE(level->TryGetBoolean(Field("ShowLoadingScreen"), loading));
        EXPECT_EQ(loading, expected[i].loading);
    }
}

TEST(NrbfReader, LookupsCheckTheValueKind) {
    NrbfGraph g = ReadOk(nrbftest::SaveStream());
    const NrbfObject* world = g.Get(4);
    ASSERT_NE(world, nullptr);
    int32_t i = 0;
    bool b = false;
    std::string s;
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
    EXPECT_TRUE(second->IsNullMember(Field("Description")));
    EXPECT_FALSE(second->TryGetString(Field("Description"), text));
    NrbfDateTime time;
    EXPECT_TRUE(second->TryGetDateTime(Field("TimeCreated"), time));
    EXPECT_EQ(time.Ticks(), nrbftest::HEADER_TICKS);
    EXPECT_EQ(time.Kind(), 2);
}

TEST(NrbfReader, ReadsEveryPrimitiveTypeAndTheSingleArrayRecords) {
    NrbfGraph g = ReadOk(nrbftest::PrimitivesStream());
    const NrbfObject* p = g.Root();
    ASSERT_NE(p, nullptr);
    auto expect = [&](const char* name, NrbfValue expected) {
        const NrbfMember* m = p->Find(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->value, expected) << name;
    };
    expect("b", true);
    expect("u8", uint8_t(255));
    expect("c", char16_t(0x20AC));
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
    EXPECT_EQ(names->elements, (std::vector<NrbfValue>{std::string("x"), std::monostate{}, std::string("x")}));
    const NrbfObject* objs = g.GetReferenced(*p, "objs");
    ASSERT_NE(objs, nullptr);
    EXPECT_EQ(objs->elements, (std::vector<NrbfValue>{int32_t(7), std::string("y")}));
}

// Every prefix of a valid stream is a truncated stream.
TEST(NrbfReader, RefusesEveryTruncation) {
    for (auto& [name, bytes] : nrbftest::ValidStreams()) {
        for (size_t n = 0; n < bytes.size(); ++n) {
            NrbfGraph g;
            g.rootId = 99;
            std::string error;
            ASSERT_FALSE(NrbfReader::Read(std::span(bytes.data(), n), g, error)) << name << " at " << n;
            ASSERT_FALSE(error.empty());
            ASSERT_TRUE(g.objects.empty());
            ASSERT_EQ(g.rootId, 0);
        }
    }
}

// A small stream: root class "Node" of the game library with one member of the given type, `value` bytes as its
// value, then `tail` records before MessageEnd.
std::vector<uint8_t> OneMember(uint8_t binaryType, std::function<void(Bytes&)> additional,
                               std::function<void(Bytes&)> value, std::function<void(Bytes&)> tail = {}) {
    Bytes b;
    b.Header().Library(2, nrbftest::GAME_LIBRARY).ClassHeader(1, "Node", {"m"}).U8(binaryType);
    if (additional) additional(b);
    b.I32(2);
    value(b);
    if (tail) tail(b);
    b.End();
    return b.data;
}

std::vector<uint8_t> DeepChain(int depth) {
    // Each object holds the next inline in its Object member.
    Bytes b;
    b.Header().Library(2, nrbftest::GAME_LIBRARY).ClassHeader(1, "Node", {"next"}).U8(2).I32(2);
    for (int i = 2; i <= depth; ++i) b.ClassWithId(i, 1);
    b.Null().End();
    return b.data;
}

struct Refusal {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* error;
};

class NrbfReaderRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(NrbfReaderRefuses, WithAnErrorAndAnEmptyGraph) {
    std::vector<uint8_t> bytes = GetParam().make();
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(bytes, g, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_TRUE(g.objects.empty());
}

auto Str = [](const char* text) { return [=](Bytes& b) { b.String(3, text); }; };
auto NoInfo = std::function<void(Bytes&)>{};
auto Int32Info = [](Bytes& b) { b.U8(8); };

const Refusal REFUSALS[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }, "truncated"},
    {"not_a_header", [] { return Bytes{}.U8(12).I32(1).Str("x").End().data; }, "header"},
    {"other_version", [] { return Bytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End().data; }, "version 2.0"},
    {"unknown_record", [] { return OneMember(2, NoInfo, [](Bytes& b) { b.U8(0x20); }); }, "unknown record type 32"},
    {"remoting_record", [] { return OneMember(2, NoInfo, [](Bytes& b) { b.U8(21); }); }, "unknown record type 21"},
    {"header_inside", [] { return OneMember(2, NoInfo, [](Bytes& b) { b.Header(); }); }, "unexpected record type 0"},
    {"undeclared_library", [] { return Bytes{}.Header().ClassHeader(1, "Node", {}).I32(7).End().data; },
     "undeclared library id 7"},
    {"undeclared_member_type_library",
     [] {
         return OneMember(
             4, [](Bytes& b) { b.Str("X").I32(9); }, [](Bytes& b) { b.Null(); });
     },
     "undeclared library id 9"},
    {"duplicate_library",
     [] { return Bytes{}.Header().Library(2, "A").Library(2, "B").ClassHeader(1, "N", {}).I32(2).End().data; },
     "duplicate library id 2"},
    {"duplicate_object_id", [] { return OneMember(1, NoInfo, Str("a"), [](Bytes& b) { b.String(3, "b"); }); },
     "duplicate object id 3"},
    {"duplicate_root_id", [] { return OneMember(1, NoInfo, [](Bytes& b) { b.String(1, "a"); }); },
     "duplicate object id 1"},
    {"dangling_reference", [] { return OneMember(2, NoInfo, [](Bytes& b) { b.Ref(99); }); },
     "dangling reference to id 99"},
    {"reference_to_id_0", [] { return OneMember(2, NoInfo, [](Bytes& b) { b.Ref(0); }); }, "invalid id 0"},
    {"string_slot_refers_to_object", [] { return OneMember(1, NoInfo, [](Bytes& b) { b.Ref(1); }); }, "mistyped"},
    {"class_slot_refers_to_string",
     [] {
         return OneMember(
             4, [](Bytes& b) { b.Str("X").I32(2); }, [](Bytes& b) { b.Ref(5); }, [](Bytes& b) { b.String(5, "s"); });
     },
     "mistyped"},
    {"string_in_class_slot",
     [] {
         return OneMember(
             4, [](Bytes& b) { b.Str("X").I32(2); }, Str("s"));
     },
     "string in a slot of type Class"},
    {"object_in_string_slot", [] { return OneMember(1, NoInfo, [](Bytes& b) { b.ClassWithId(3, 1).Null(); }); },
     "object in a slot of type String"},
    {"typed_primitive_in_string_slot", [] { return OneMember(1, NoInfo, [](Bytes& b) { b.U8(8).U8(8).I32(1); }); },
     "primitive in a slot"},
    {"null_run_in_a_class", [] { return OneMember(2, NoInfo, [](Bytes& b) { b.U8(13).U8(1); }); }, "null run"},
    {"primitive_array_slot_gets_string_array",
     [] {
         return OneMember(
             7, Int32Info, [](Bytes& b) { b.Ref(4); }, [](Bytes& b) { b.U8(17).I32(4).I32(0); });
     },
     "mistyped"},
    {"null_run_past_array_end", [] { return Bytes{}.Header().U8(16).I32(1).I32(3).U8(13).U8(4).End().data; },
     "does not fit the array"},
    {"metadata_id_not_defined", [] { return Bytes{}.Header().ClassWithId(1, 5).End().data; },
     "metadata id 5 not defined earlier"},
    {"string_length_beyond_end",
     [] {
         return Bytes{}.Header().U8(6).I32(1).U8(100).Raw({'a', 'b'}).data;
     },
     "beyond the end"},
    {"string_length_over_31_bits",
     [] {
         return Bytes{}.Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).data;
     },
     "31 bits"},
    {"member_count_beyond_end", [] { return Bytes{}.Header().U8(5).I32(1).Str("N").I32(1000000).data; },
     "member count"},
    {"negative_array_length", [] { return Bytes{}.Header().U8(16).I32(1).I32(-1).data; }, "negative array length"},
    {"absurd_primitive_array", [] { return Bytes{}.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).I32(1).End().data; },
     "beyond the end"},
    {"absurd_object_array",
     [] { return Bytes{}.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().data; }, "values"},
    {"absurd_rectangular_array",
     [] {
         return Bytes{}
             .Header()
             .U8(7)
             .I32(1)
             .U8(2)
             .I32(3)
             .I32(0x7FFFFFFF)
             .I32(0x7FFFFFFF)
             .I32(0x7FFFFFFF)
             .U8(2)
             .End()
             .data;
     },
     "values"},
    {"rectangular_array_whose_length_product_wraps",
     [] {
         // 0x7FFFFFFF x 0x7FFFFFFF x 2^24 wraps round to a small 64-bit product; null runs would then fill it.
         return Bytes{}
             .Header()
             .U8(7)
             .I32(1)
             .U8(2)
             .I32(3)
             .I32(0x7FFFFFFF)
             .I32(0x7FFFFFFF)
             .I32(0x1000000)
             .U8(2)
             .U8(14)
             .I32(0x7FFFFFFF)
             .End()
             .data;
     },
     "values"},
    {"bad_rank", [] { return Bytes{}.Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).data; }, "rank"},
    {"invalid_binary_type", [] { return OneMember(9, NoInfo, [](Bytes& b) { b.Null(); }); }, "binary type 9"},
    {"invalid_primitive_type",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(4); }, [](Bytes& b) { b.U8(0); });
     },
     "primitive type 4"},
    {"string_primitive_type",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(18); }, [](Bytes& b) { b.U8(0); });
     },
     "primitive type 18"},
    {"boolean_byte_2",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(1); }, [](Bytes& b) { b.U8(2); });
     },
     "boolean byte 2"},
    {"char_surrogate",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(3); },
             [](Bytes& b) {
                 b.Raw({0xED, 0xA0, 0x80});
             });
     },
     "char"},
    {"decimal_not_a_number",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(5); }, [](Bytes& b) { b.Str("1e5"); });
     },
     "decimal"},
    {"datetime_out_of_range",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(13); }, [](Bytes& b) { b.I64(0x3FFFFFFFFFFFFFFFLL); });
     },
     "DateTime"},
    {"duplicate_member_name",
     [] {
         return Bytes{}.Header().Library(2, "A").ClassHeader(1, "N", {"a", "a"}).Raw({0, 0, 8, 8}).I32(2).data;
     },
     "duplicate member name"},
    {"trailing_bytes",
     [] {
         auto v = nrbftest::LateLibraryStream();
         v.push_back(0);
         return v;
     },
     "after the end"},
    {"root_missing", [] { return Bytes{}.Header(5).U8(16).I32(1).I32(0).End().data; }, "root object 5 missing"},
    {"root_is_a_string", [] { return Bytes{}.Header().String(1, "s").End().data; }, "root object is a string"},
    {"deep_nesting", [] { return DeepChain(100); }, "nested deeper than 32"},
    {"very_deep_nesting", [] { return DeepChain(100000); }, "nested deeper than 32"},
    {"string_copied_past_text_budget",
     [] {
         // A 64 KiB string referenced by 300 slots would fold 19 MiB of copies into the graph.
         Bytes b;
         b.Header().U8(17).I32(1).I32(301).String(2, std::string(65536, 'x'));
         for (int i = 0; i < 300; ++i) b.Ref(2);
         return b.End().data;
     },
     "bytes of text"},
};

INSTANTIATE_TEST_SUITE_P(Table, NrbfReaderRefuses, testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReader, AcceptsNestingJustBelowTheLimit) {
    NrbfGraph g = ReadOk(DeepChain(32));
    EXPECT_EQ(g.objects.size(), 32u);
}

TEST(NrbfReader, LimitsAreParameters) {
    NrbfReadLimits limits;
    limits.maxValues = 299;  // the header index holds 300 slots (and 14 member values)
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(nrbftest::HeaderIndexStream(), limits, g, error));
    EXPECT_NE(error.find("values"), std::string::npos) << error;
    limits.maxValues = 314;
    EXPECT_TRUE(NrbfReader::Read(nrbftest::HeaderIndexStream(), limits, g, error)) << error;
}

}  // namespace
}  // namespace engine
