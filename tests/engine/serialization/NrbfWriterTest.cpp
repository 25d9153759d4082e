/*
 * Writes graphs with NrbfWriter::Write and checks the bytes, either against a hand-built stream or
 * by reading them back with NrbfReader. SmallGraph supplies a graph with a repeated string, a
 * value type, a null run and two objects of one class, so the compact record forms all appear.
 * Streams from the reader's tests are also rewritten twice to show that the output settles. The
 * remaining tests cover refusal: a size limit and a table of faulty graphs, where Write must
 * return false, explain why and leave the output empty.
 */
#include <gtest/gtest.h>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTestStreams.h"
#include "engine/serialization/NrbfWriter.h"

namespace engine {
namespace {

using nrbftest::Bytes;
using nrbftest::Field;
using nrbftest::GAME_LIBRARY;

// Ids chosen far from the stream's so that the renumbering shows.
NrbfGraph SmallGraph() {
    NrbfGraph g;
    // Nothing sets the root by hand, yet the expected stream has Box as object 1: the object added
    // first becomes the root.
    g.AddClass(10, "Box", GAME_LIBRARY)
        .AddInt32(Field("ID"), 7)
        .AddString(Field("Name"), "a")
        .AddString(Field("Alias"), "a")
        .AddClassReference(Field("State"), "Box+State", GAME_LIBRARY, 20)
        .AddClassReference(Field("Items"), "Item[]", GAME_LIBRARY, 30);
    // The last argument marks a value type, which the writer puts inline where it is referred to
    // instead of writing a reference.
    g.AddClass(20, "Box+State", GAME_LIBRARY, true).AddInt32("value__", 2);
    // One reference, three nulls and another reference: the nulls must come out as a single run
    // with the count 3.
    g.AddArray(30, NrbfTypeInfo::Class("Item", GAME_LIBRARY),
               {NrbfRef{40}, std::monostate{}, std::monostate{}, std::monostate{}, NrbfRef{41}});
    g.AddClass(40, "Item", GAME_LIBRARY).AddInt32(Field("N"), 1);
    g.AddClass(41, "Item", GAME_LIBRARY).AddInt32(Field("N"), 2);
    return g;
}

TEST(NrbfWriter, WritesTheRecordsAStandardWriterWrites) {
    Bytes b;
    // Ids are given in the order things are met: Box 1, the library 2, the string 3, the enum 4,
    // the array 5, and the items 6 and 7. The array gets its id when Box refers to it, before its
    // record is written.
    b.Header().Library(2, GAME_LIBRARY);
    // After the kind of each member come details for those that need them: the primitive type of
    // ID, then name and library id for State and Items. The two strings add nothing. The last 2 is
    // the library of Box itself.
    b.ClassHeader(1, "Box", {Field("ID"), Field("Name"), Field("Alias"), Field("State"), Field("Items")})
        .Raw({0, 1, 1, 4, 4})
        .U8(8)
        .Str("Box+State")
        .I32(2)
        .Str("Item[]")
        .I32(2)
        .I32(2);
    b.I32(7).String(3, "a").Ref(3);                                        // the same string again
    b.ClassHeader(4, "Box+State", {"value__"}).U8(0).U8(8).I32(2).I32(2);  // value type inline
    b.Ref(5);                                                              // array follows later
    b.ClassArray(5, 5, "Item", 2).Ref(6).U8(13).U8(3).Ref(7);              // null run
    b.ClassHeader(6, "Item", {Field("N")}).U8(0).U8(8).I32(2).I32(1);
    b.ClassWithId(7, 6).I32(2);  // class met again
    b.End();

    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(NrbfWriter::Write(SmallGraph(), out, error)) << error;
    EXPECT_EQ(out, b.data);
}

TEST(NrbfWriter, RoundTripsThroughTheReader) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(NrbfWriter::Write(SmallGraph(), bytes, error)) << error;
    NrbfGraph g;
    ASSERT_TRUE(NrbfReader::Read(bytes, g, error)) << error;
    const NrbfObject* box = g.Root();
    ASSERT_NE(box, nullptr);
    std::string alias;
    EXPECT_TRUE(box->TryGetString(Field("Alias"), alias));
    EXPECT_EQ(alias, "a");
    int32_t state = 0;
    const NrbfObject* stateObject = g.GetReferenced(*box, Field("State"));
    ASSERT_NE(stateObject, nullptr);
    EXPECT_TRUE(stateObject->TryGetInt32("value__", state));
    EXPECT_EQ(state, 2);
    const NrbfObject* items = g.GetReferenced(*box, Field("Items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->elements.size(), 5u);
    int32_t n = 0;
    // Index 4 lies behind the run of three nulls, so this also shows that the reader expands the
    // run to its full length.
    EXPECT_TRUE(g.Get(std::get<NrbfRef>(items->elements[4]).id)->TryGetInt32(Field("N"), n));
    EXPECT_EQ(n, 2);
}

// Read a hand-built stream, write it, read and write again: the writer's output is a fixed point, and every
// stream the reader accepts can be written.
TEST(NrbfWriter, RewritesEveryHandBuiltStreamStably) {
    for (auto& [name, bytes] : nrbftest::ValidStreams()) {
        SCOPED_TRACE(name);
        // The first output is not compared with the hand-built bytes, which may be laid out
        // differently: the header index, for one, splits 298 nulls into two runs. Only the second
        // output has to equal the first.
        NrbfGraph first, second;
        std::vector<uint8_t> once, twice;
        std::string error;
        ASSERT_TRUE(NrbfReader::Read(bytes, first, error)) << error;
        ASSERT_TRUE(NrbfWriter::Write(first, once, error)) << error;
        ASSERT_TRUE(NrbfReader::Read(once, second, error)) << error;
        ASSERT_TRUE(NrbfWriter::Write(second, twice, error)) << error;
        EXPECT_EQ(once, twice);
        // Equal bytes alone would not show an object lost in the first write, since both outputs
        // would lack it.
        EXPECT_EQ(second.objects.size(), first.objects.size());
    }
}

TEST(NrbfWriter, RefusesAStreamOverTheLimitAndWritesNothing) {
    NrbfGraph g;
    std::vector<NrbfValue> names;
    // The number at the end makes every string distinct. Without it only 26 different strings
    // would remain and repeats would shrink to references, far below the limit; as it is, the text
    // alone takes over 1,200,000 bytes.
    for (int i = 0; i < 2000; ++i) names.push_back(std::string(600, char('a' + i % 26)) + std::to_string(i));
    g.AddArray(1, NrbfTypeInfo::String(), std::move(names));

    std::vector<uint8_t> out;
    std::string error;
    // Lifting the limit gives the exact size, which the checks at the border below need.
    ASSERT_TRUE(NrbfWriter::Write(g, out, error, SIZE_MAX)) << error;
    size_t size = out.size();
    ASSERT_GT(size, NrbfWriter::DEFAULT_MAX_BYTES);

    // Old content in the output makes it visible that a refused write clears it.
    out = {1, 2, 3};
    EXPECT_FALSE(NrbfWriter::Write(g, out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("1048576"), std::string::npos) << error;

    // The limit is inclusive: one byte less than the stream needs is refused, exactly its size is
    // accepted.
    EXPECT_FALSE(NrbfWriter::Write(g, out, error, size - 1));
    EXPECT_TRUE(NrbfWriter::Write(g, out, error, size)) << error;
    EXPECT_EQ(out.size(), size);
}

// One row of the refusal table. The graph is built by a plain function when the test runs, so the
// lambdas in the table cannot capture anything. The error is a part of the expected message, not
// the whole of it.
struct BadGraph {
    // Also becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    NrbfGraph (*make)();
    const char* error;
};

// gtest finds this by argument lookup and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const BadGraph& c, std::ostream* os) { *os << c.name; }

const BadGraph BAD_GRAPHS[] = {
    {"no_root", [] { return NrbfGraph{}; }, "no root"},
    {"dangling_reference",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).AddClassReference("b", "B", GAME_LIBRARY, 5);
         return g;
     },
     "dangling reference to object 5"},
    {"value_does_not_match_primitive",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).Add("n", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), true);
         return g;
     },
     "does not match primitive"},
    {"null_primitive",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).Add("n", NrbfTypeInfo::Primitive(NrbfPrimitiveType::Int32), {});
         return g;
     },
     "does not match primitive"},
    {"string_in_class_slot",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).Add("b", NrbfTypeInfo::Class("B", GAME_LIBRARY), std::string("x"));
         return g;
     },
     "string in a slot of type Class"},
    {"value_type_cycle",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).AddClassReference("v", "V", GAME_LIBRARY, 2);
         // V holds itself. A value type is written inline, so there is no reference to end the
         // cycle, and the nesting limit has to stop it.
         g.AddClass(2, "V", GAME_LIBRARY, true).AddClassReference("v", "V", GAME_LIBRARY, 2);
         return g;
     },
     "nested deeper"},
    {"array_count_mismatch",
     [] {
         NrbfGraph g;
         g.AddArray(1, NrbfTypeInfo::Object(), {std::monostate{}}).lengths = {2};
         return g;
     },
     "number of elements"},
    {"duplicate_member",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).AddInt32("n", 1).AddInt32("n", 2);
         return g;
     },
     "duplicate member"},
    {"class_type_without_library",
     [] {
         NrbfGraph g;
         // The value is null, so the refusal comes from the declared type alone.
         g.AddClass(1, "A", GAME_LIBRARY).Add("b", NrbfTypeInfo::Class("B", ""), {});
         return g;
     },
     "without a name or library"},
    {"bad_decimal",
     [] {
         NrbfGraph g;
         g.AddClass(1, "A", GAME_LIBRARY).Add("m", NrbfTypeInfo::Object(), NrbfDecimal{"1,5"});
         return g;
     },
     "decimal"},
};

class NrbfWriterRefuses : public testing::TestWithParam<BadGraph> {};

TEST_P(NrbfWriterRefuses, WithAnErrorAndNoOutput) {
    // Starts with one byte, so the final check proves that the refusal emptied it.
    std::vector<uint8_t> out{1};
    std::string error;
    EXPECT_FALSE(NrbfWriter::Write(GetParam().make(), out, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, NrbfWriterRefuses, testing::ValuesIn(BAD_GRAPHS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
