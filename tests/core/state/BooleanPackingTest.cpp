/*
 * Tests packing booleans into bytes, from single bits up to whole groups written to a buffer and
 * read back. The writer and reader share the buffer with other values, so a group must take
 * exactly the bytes it needs: closing the writer puts out a partly filled byte, and the reader
 * must stop at the same place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/state/BooleanPacker.h"
#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore::State;

namespace {

class BooleanPackingTest : public testsupport::EngineTest {};

TEST_F(BooleanPackingTest, PackerSetsAndGetsSingleBits) {
    // Position 3 has the value 2^3 = 8; clearing position 0 of 255 below leaves 254.
    EXPECT_EQ(BooleanPacker::Set(0, 3, true), 8);
    EXPECT_TRUE(BooleanPacker::Get(8, 3));
    EXPECT_FALSE(BooleanPacker::Get(8, 2));
    EXPECT_EQ(BooleanPacker::Set(255, 0, false), 254);
    EXPECT_EQ(BooleanPacker::Set(0, 7, true), 128);
    // Checked before the bad positions below, which do log.
    EXPECT_TRUE(log.Lines().empty());

    // A position outside 0 to 7 gives 0, not the unchanged 5, and logs an error.
    EXPECT_EQ(BooleanPacker::Set(5, 8, true), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempted to set position 8"));
    // False although every bit of 255 is set: the range check decides.
    EXPECT_FALSE(BooleanPacker::Get(255, -1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempted to get position -1"));
}

TEST_F(BooleanPackingTest, GroupsPackEightPerByteLeastSignificantFirst) {
    struct Case {
        std::vector<bool> values;
        std::vector<uint8_t> bytes;
    };
    // An empty group takes no bytes at all. In the last case, values 0 and 7 give 1 + 128 = 129,
    // and value 9 is bit 1 of the second byte, giving 2.
    const std::vector<Case> cases = {
        {{}, {}},
        {{true, false, true}, {5}},
        {{true, true, true, true, true, true, true, true}, {255}},
        {{false, false, false, false, false, false, false, false, true}, {0, 1}},
        {{true, false, false, false, false, false, false, true, false, true}, {129, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size());
        ByteBufferWriter out;
        BooleanWriter w(out);
        for (bool v : c.values) w.Write(v);
        // Must come before anything else is written to the buffer, or the last partial byte would
        // land after it.
        w.Close();
        w.Dispose();                            // a second close writes nothing
        out.Write(static_cast<uint8_t>(0xAB));  // the value after the group
        std::vector<uint8_t> expected = c.bytes;
        expected.push_back(0xAB);
        EXPECT_EQ(out.Bytes(), expected);

        ByteBufferReader in(out.Bytes());
        BooleanReader r(in);
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(r.Read(), c.values[i]) << i;
        EXPECT_EQ(in.ReadByte(), 0xAB) << "the reader stops exactly where the group ends";
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(BooleanPackingTest, FlagByteGatesOptionalParts) {
    // A record: a flag byte, then only the values whose flag is set.
    ByteBufferWriter out;
    // Ends up as 2: bit 0 clear, bit 1 set.
    uint8_t flags = 0;
    flags = BooleanPacker::Set(flags, 0, false);  // position unchanged
    flags = BooleanPacker::Set(flags, 1, true);   // scale changed
    out.Write(flags);
    out.Write(engine::Vector3(2, 3, 4));

    ByteBufferReader in(out.Bytes());
    const engine::Vector3 start(9, 9, 9);
    uint8_t read = in.ReadByte();
    // Reads follow the order of the flags. The clear bit consumes nothing, so the next read starts
    // at the scale's first byte.
    engine::Vector3 position = BooleanPacker::Get(read, 0) ? in.ReadVector3() : start;
    engine::Vector3 scale = BooleanPacker::Get(read, 1) ? in.ReadVector3() : start;
    EXPECT_EQ(position, start);
    EXPECT_EQ(scale, engine::Vector3(2, 3, 4));
    EXPECT_TRUE(in.AtEnd());
}

}  // namespace
