/*
 * Feeds NrbfReader malformed or oversized streams and checks that each is refused with the
 * expected message and an empty graph. Every row of REFUSALS pairs a function that builds a stream
 * with a fragment of the error, and one parameterized test runs over the rows. The streams are
 * chained together with Bytes, either from the header on or through OneMember, which puts one
 * member's type and value into a small class record. A last test runs one stream against two value
 * limits, one too low and one just high enough.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfTestStreams.h"

namespace engine {
namespace {

using nrbftest::Bytes;
using nrbftest::DeepChain;

// A small stream: root class "Node" of the game library with one member of the given type, `value` bytes as its
// value, then `tail` records before MessageEnd.
std::vector<uint8_t> OneMember(uint8_t binaryType, std::function<void(Bytes&)> additional,
                               std::function<void(Bytes&)> value, std::function<void(Bytes&)> tail = {}) {
    Bytes b;
    b.Header().Library(2, nrbftest::GAME_LIBRARY).ClassHeader(1, "Node", {"m"}).U8(binaryType);
    // A class record gives its member types before its library id, so a type's additional info has
    // to be written between the type byte and that id.
    if (additional) additional(b);
    b.I32(2);
    value(b);
    if (tail) tail(b);
    b.End();
    return b.data;
}

struct Refusal {
    const char* name;
    // Called inside the test, so large streams such as the 100000-deep chain are not built while
    // the table is initialised.
    std::function<std::vector<uint8_t>()> make;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
// raw bytes instead of its name.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class NrbfReaderRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(NrbfReaderRefuses, WithAnErrorAndAnEmptyGraph) {
    std::vector<uint8_t> bytes = GetParam().make();
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(bytes, g, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_TRUE(g.objects.empty());
}

// The string record has the fixed id 3, so a second record with id 3 in the same stream is a
// duplicate.
auto Str = [](const char* text) { return [=](Bytes& b) { b.String(3, text); }; };
// A std::function without a target tests false, so OneMember writes no additional info.
auto NoInfo = std::function<void(Bytes&)>{};
auto Int32Info = [](Bytes& b) { b.U8(8); };

// Some rows leave out End(), since the reader should give up at the fault before it gets that far.
// The expected fragment tells that refusal from a mere truncation.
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
         // Library 9 appears only in the member's type info. The class belongs to the declared
         // library 2 and the value is null, so the member's type itself has to be checked.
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
         // The slot refers to id 5 before that record has been read, so the mismatch can only be
         // found once the string in the tail gives id 5 a type.
         return OneMember(
             4, [](Bytes& b) { b.Str("X").I32(2); }, [](Bytes& b) { b.Ref(5); }, [](Bytes& b) { b.String(5, "s"); });
     },
     "mistyped"},
    {"string_in_class_slot",
     [] {
         // The string stands in the slot itself, not behind a reference, so it is refused with a
         // different message from the row above.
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
         // The string array with id 4 has length 0, so no element can be at fault, only the kind
         // of array.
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
         // Announces 100 bytes and supplies 2.
         return Bytes{}.Header().U8(6).I32(1).U8(100).Raw({'a', 'b'}).data;
     },
     "beyond the end"},
    {"string_length_over_31_bits",
     [] {
         // Lengths hold seven bits per byte, and a set top bit means another byte follows. Four
         // times 0xFF gives 28 one bits and 0x7F adds seven: 35 in all, more than the 31 allowed.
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
         // The product of the three lengths is near 2^93, more than 64 bits can hold. No elements
         // follow, so the lengths alone must bring the refusal.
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
         // The bad code is in the type info; the value byte 0 is only filler.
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
         // 2 must be refused, not read as true.
         return OneMember(
             0, [](Bytes& b) { b.U8(1); }, [](Bytes& b) { b.U8(2); });
     },
     "boolean byte 2"},
    {"char_surrogate",
     [] {
         return OneMember(
             0, [](Bytes& b) { b.U8(3); },
             [](Bytes& b) {
                 // UTF-8 pattern for U+D800: 0xD000 from the first byte, 0x20 * 64 = 0x800 from
                 // the second and 0 from the third. That is a surrogate, which is no character on
                 // its own.
                 b.Raw({0xED, 0xA0, 0x80});
             });
     },
     "char"},
    {"decimal_not_a_number",
     [] {
         // The value is written as text, and the exponent form must be refused although many
         // number parsers would read it as 100000.
         return OneMember(
             0, [](Bytes& b) { b.U8(5); }, [](Bytes& b) { b.Str("1e5"); });
     },
     "decimal"},
    {"datetime_out_of_range",
     [] {
         // The two top bits, which hold the kind, are clear. The ticks below them are 2^62 - 1,
         // about 4.6e18, while the last DateTime, in year 9999, lies near 3.2e18.
         return OneMember(
             0, [](Bytes& b) { b.U8(13); }, [](Bytes& b) { b.I64(0x3FFFFFFFFFFFFFFFLL); });
     },
     "DateTime"},
    {"duplicate_member_name",
     [] {
         // Two primitive members of the same type under one name. Their values are left out, as
         // the repeated name must be refused before they are read.
         return Bytes{}.Header().Library(2, "A").ClassHeader(1, "N", {"a", "a"}).Raw({0, 0, 8, 8}).I32(2).data;
     },
     "duplicate member name"},
    {"trailing_bytes",
     [] {
         // The added byte is the only fault as long as the reader accepts LateLibraryStream by
         // itself.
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
         // The first of the 301 slots holds the string and the rest refer to it: 300 * 65536 =
         // 19660800 bytes of copies from a stream little longer than one.
         b.Header().U8(17).I32(1).I32(301).String(2, std::string(65536, 'x'));
         for (int i = 0; i < 300; ++i) b.Ref(2);
         return b.End().data;
     },
     "bytes of text"},
};

// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, NrbfReaderRefuses, testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });
TEST(NrbfReader, LimitsAreParameters) {
    NrbfReadLimits limits;
    limits.maxValues = 299;  // the header index holds 300 slots (and 14 member values)
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(nrbftest::HeaderIndexStream(), limits, g, error));
    EXPECT_NE(error.find("values"), std::string::npos) << error;
    // 300 slots and 14 member values make exactly 314, so this also shows that reaching the limit
    // is still allowed.
    limits.maxValues = 314;
    EXPECT_TRUE(NrbfReader::Read(nrbftest::HeaderIndexStream(), limits, g, error)) << error;
}

}  // namespace
}  // namespace engine
