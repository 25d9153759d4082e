/*
 * Checks the byte layout of state records and that a record reads back as it was written. Values
 * go into a ByteBufferWriter, its bytes are handed to a ByteBufferReader, and the reads must
 * follow the order and types of the writes, because the bytes hold nothing but the values. The
 * later tests cover a state nested inside another record and a record that ends too soon.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "core/state/IState.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore::State;

namespace {

class ByteBufferTest : public testsupport::EngineTest {};

// Each writer operation's width and bytes, little-endian, whatever the machine.
TEST_F(ByteBufferTest, EachValueHasItsFixedWidthAndByteOrder) {
    // The matrix case below captures this by reference, so it has to outlive the loop that runs
    // the lambdas.
    engine::Matrix4x4 m = engine::Matrix4x4::Identity();
    struct Case {
        const char* what;
        std::function<void(IWriter&)> write;
        std::vector<uint8_t> bytes;
    };
    // Values are picked so that a wrong order or width shows: 0x01020304 must come out as 4, 3, 2,
    // 1. The narrowing calls keep the low bits of an int: 0x1FF leaves 0xFF, -129 leaves 0x7F, and
    // 0x10203 leaves 0x0203, written as 3, 2.
    const std::vector<Case> cases = {
        {"bool", [](IWriter& w) { w.Write(true); }, {1}},
        {"byte", [](IWriter& w) { w.Write(static_cast<uint8_t>(0xAB)); }, {0xAB}},
        {"sbyte", [](IWriter& w) { w.Write(static_cast<int8_t>(-2)); }, {0xFE}},
        {"int", [](IWriter& w) { w.Write(static_cast<int32_t>(0x01020304)); }, {4, 3, 2, 1}},
        {"uint", [](IWriter& w) { w.Write(static_cast<uint32_t>(0xF0000001u)); }, {1, 0, 0, 0xF0}},
        {"float", [](IWriter& w) { w.Write(1.0f); }, {0, 0, 0x80, 0x3F}},
        {"double", [](IWriter& w) { w.Write(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"WriteByte narrows", [](IWriter& w) { w.WriteByte(0x1FF); }, {0xFF}},
        {"WriteSByte narrows", [](IWriter& w) { w.WriteSByte(-129); }, {0x7F}},
        {"WriteUInt16", [](IWriter& w) { w.WriteUInt16(0x10203); }, {3, 2}},
        {"colour32", [](IWriter& w) { w.Write(engine::Color32(1, 2, 3, 4)); }, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // A new writer for each case keeps the bytes of earlier cases out of the comparison.
        ByteBufferWriter out;
        c.write(out);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.what;
    }
    struct Width {
        const char* what;
        std::function<void(IWriter&)> write;
        size_t size;
    };
    // Only the sizes are checked here, at four bytes a float: 3 floats make 12, 4 make 16 and the
    // matrix's 16 make 64. The contents are covered by the round trip in the next test.
    const std::vector<Width> widths = {
        {"vector3", [](IWriter& w) { w.Write(engine::Vector3(1, 2, 3)); }, 12},
        {"vector4", [](IWriter& w) { w.Write(engine::Vector4(1, 2, 3, 4)); }, 16},
        {"colour", [](IWriter& w) { w.Write(engine::Color(1, 0, 0, 1)); }, 16},
        {"quaternion", [](IWriter& w) { w.Write(engine::Quaternion::Identity()); }, 16},
        {"matrix", [&](IWriter& w) { w.Write(m); }, 64},
    };
    for (const Width& c : widths) {
        ByteBufferWriter out;
        c.write(out);
        EXPECT_EQ(out.Size(), c.size) << c.what;
    }
}

TEST_F(ByteBufferTest, EveryValueReadsBackAsWritten) {
    ByteBufferWriter out;
    engine::Matrix4x4 m = engine::Matrix4x4::Identity();
    // An element off the diagonal is set because a plain identity matrix looks the same when
    // transposed; swapping rows and columns on one side only would move 7.5 to (3, 1).
    m.Set(1, 3, 7.5f);
    out.Write(1.25);
    // This is above the largest int32_t, 2147483647, so it would come back wrong if it were
    // handled as signed.
    out.Write(static_cast<uint32_t>(4000000000u));
    out.Write(-2.5f);
    out.Write(static_cast<int8_t>(-3));
    out.Write(static_cast<int32_t>(-70000));
    out.Write(static_cast<uint8_t>(200));
    out.Write(true);
    out.Write(engine::Vector3(-1, 0.5f, 9));
    out.Write(engine::Vector4(1, 2, 3, 4));
    out.Write(m);
    out.Write(engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    out.Write(engine::Color32(1, 2, 3, 4));
    out.Write(engine::Quaternion(0, 0, 0.5f, 0.5f));
    out.WriteSByte(-128);
    out.WriteByte(255);
    out.WriteUInt16(65535);
    // Take hands over the bytes and leaves the writer empty, which the next check confirms.
    ByteBufferReader in(out.Take());
    EXPECT_EQ(out.Size(), 0u);
    EXPECT_EQ(in.ReadDouble(), 1.25);
    EXPECT_EQ(in.ReadUInt32(), 4000000000u);
    EXPECT_EQ(in.ReadSingle(), -2.5f);
    EXPECT_EQ(in.ReadSByte(), -3);
    EXPECT_EQ(in.ReadInt32(), -70000);
    EXPECT_EQ(in.ReadByte(), 200);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_EQ(in.ReadVector3(), engine::Vector3(-1, 0.5f, 9));
    EXPECT_EQ(in.ReadVector4(), engine::Vector4(1, 2, 3, 4));
    engine::Matrix4x4 back = in.ReadMatrix();
    EXPECT_EQ(back.Get(1, 3), 7.5f);
    EXPECT_EQ(back.Get(3, 3), 1.0f);
    EXPECT_EQ(in.ReadColor(), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(in.ReadColor32(), engine::Color32(1, 2, 3, 4));
    engine::Quaternion q = in.ReadQuaternion();
    EXPECT_EQ(q.z, 0.5f);
    EXPECT_EQ(q.w, 0.5f);
    EXPECT_EQ(in.ReadSByte(), -128);
    EXPECT_EQ(in.ReadByte(), 255);
    EXPECT_EQ(in.ReadUInt16(), 65535);
    // The writes add up to 155 bytes. Being at the end without an overrun shows that the reads
    // used up exactly those, so no width differs between the two sides.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Overran());
    EXPECT_TRUE(log.Lines().empty());
}

// A nested state writes its own record where the writer is asked for it.
struct Pair : IState {
    int32_t a = 0;
    uint8_t b = 0;
    void GetState(IWriter& writer) const override {
        writer.Write(a);
        writer.Write(b);
    }
    // Has to read in the order and with the types that GetState wrote: four bytes for a, then one
    // for b.
    void SetState(IReader& reader) override {
        a = reader.ReadInt32();
        b = reader.ReadByte();
    }
};

TEST_F(ByteBufferTest, AWholeStateIsWrittenInPlace) {
    Pair inner;
    inner.a = 7;
    inner.b = 9;
    ByteBufferWriter out;
    out.WriteByte(1);
    out.Write(inner);
    out.WriteByte(2);
    // The nested state adds its five bytes and nothing else, with no length or header around them,
    // between the markers 1 and 2.
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{1, 7, 0, 0, 0, 9, 2}));
    ByteBufferReader in(out.Bytes());
    Pair back;
    EXPECT_EQ(in.ReadByte(), 1);
    back.SetState(in);
    // Reading the marker 2 here shows that SetState consumed its own five bytes and left the
    // reader at the next value.
    EXPECT_EQ(in.ReadByte(), 2);
    EXPECT_EQ(back.a, 7);
    EXPECT_EQ(back.b, 9);
}

// A record cut short reads zeros past its end, never outside the buffer, and says so once.
TEST_F(ByteBufferTest, AShortRecordReadsZerosAndLogsOnce) {
    ByteBufferReader in(std::vector<uint8_t>{5, 1, 2});
    EXPECT_EQ(in.ReadByte(), 5);
    EXPECT_EQ(in.ReadInt32(), 0);  // two bytes left: the int is not taken from them
    EXPECT_TRUE(in.Overran());
    EXPECT_TRUE(in.AtEnd());
    // Once the record has overrun, further reads keep giving zeros. Three reads fail in this test,
    // yet the log holds one line.
    EXPECT_EQ(in.ReadVector3(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(in.ReadDouble(), 0.0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("State record ended early"), std::string::npos);
}

}  // namespace
