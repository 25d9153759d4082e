#pragma once

// Streams built byte by byte in the shape a standard [MS-NRBF] writer produces. Shared by the reader and writer
// tests and by the fuzzer's seed-corpus tool.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbftest {

inline constexpr const char* GAME_LIBRARY = "Ulo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Appends little-endian fields and records.
struct Bytes {
    std::vector<uint8_t> data;

    Bytes& U8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& Raw(std::initializer_list<uint8_t> bytes) {
        data.insert(data.end(), bytes);
        return *this;
    }
    template <typename T>
    Bytes& Le(T v) {
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (size_t i = 0; i < sizeof(T); ++i) data.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& I32(int32_t v) { return Le(v); }
    Bytes& I64(int64_t v) { return Le(v); }
    // LengthPrefixedString: 7-bit groups, low first.
    Bytes& Str(std::string_view text) {
        auto n = static_cast<uint32_t>(text.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            data.push_back(n ? b | 0x80 : b);
        } while (n);
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }

    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    Bytes& String(int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
    Bytes& Ref(int32_t id) { return U8(9).I32(id); }
    Bytes& Null() { return U8(10); }
    Bytes& End() { return U8(11); }
    // ClassWithMembersAndTypes up to the member types; the caller adds additional infos and the library id.
    Bytes& ClassHeader(int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
        U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        for (auto m : members) Str(m);
        return *this;
    }
    Bytes& ClassWithId(int32_t id, int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }
    // BinaryArray, Single, rank 1, element type Class.
    Bytes& ClassArray(int32_t id, int32_t length, std::string_view elementClass, int32_t library) {
        return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str(elementClass).I32(library);
    }
};

inline std::string Field(std::string_view name) { return "<" + std::string(name) + ">k__BackingField"; }

// DateTime raw form: ticks | kind << 62.
inline constexpr int64_t HEADER_TICKS = 638000000000000000LL;
inline constexpr uint64_t HEADER_TIME_RAW = uint64_t(HEADER_TICKS) | (uint64_t(2) << 62);

// The progress tree: forward references to the world array, world and level array; ClassWithId for the second
// level and its enum (which has a negative id, as unreferenced objects may); the second level's cutscene is the
// first level's cutscene string met again through a reference.
inline std::vector<uint8_t> SaveStream() {
    Bytes b;
    b.Header().Library(2, GAME_LIBRARY);
    b.ClassHeader(1, "LevelCollection", {Field("Worlds")}).U8(4).Str("World[]").I32(2).I32(2);
    b.Ref(3);
    b.ClassArray(3, 1, "World", 2).Ref(4);
    b.ClassHeader(4, "World",
                  {Field("ID"), Field("Levels"), Field("Name"), Field("Locked"), Field("Completed"), Field("Hard"),
                   Field("EndWithcredits")})
        .Raw({0, 4, 1, 0, 0, 0, 0})
        .U8(8)
        .Str("Level[]")
        .I32(2)
        .Raw({1, 1, 1, 1})
        .I32(2);
    b.I32(0).Ref(5).String(6, "World 1").Raw({0, 1, 0, 1});
    b.ClassArray(5, 2, "Level", 2).Ref(7).Ref(8);
    b.ClassHeader(
         7, "Level",
         {Field("State"), Field("ID"), Field("WorldID"), Field("Name"), Field("Cutscene"), Field("ShowLoadingScreen")})
        .Raw({4, 0, 0, 1, 1, 0})
        .Str("Level+LevelState")
        .I32(2)
        .U8(8)
        .U8(8)
        .U8(1)
        .I32(2);
    b.ClassHeader(9, "Level+LevelState", {"value__"}).U8(0).U8(8).I32(2).I32(2);  // inline enum: Complete
    b.I32(0).I32(0).String(10, "Level_1_1").String(11, "Intro").U8(1);
    b.ClassWithId(8, 7);
    b.ClassWithId(-12, 9).I32(1);  // inline enum: Open
    b.I32(1).I32(0).String(13, "Level_1_2").Ref(11).U8(0);
    b.End();
    return b.data;
}

// A system class as root whose Object member holds an enum of a library declared only at that point (between
// member values), then a typed primitive in an Object member.
inline constexpr const char* OTHER_LIBRARY = "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline std::vector<uint8_t> LateLibraryStream() {
    Bytes b;
    b.Header();
    b.U8(4).I32(1).Str("System.Collections.Generic.KeyValuePair`2").I32(3).Str("key").Str("value").Str("count");
    b.Raw({2, 2, 0}).U8(8);
    b.Library(2, OTHER_LIBRARY).ClassHeader(3, "Other.Mode", {"value__"}).U8(0).U8(8).I32(2).I32(1);
    b.U8(8).U8(8).I32(42);
    b.I32(5);
    b.End();
    return b.data;
}

// The header index: an array as root, 300 slots with both kinds of null run, the second header reusing the
// first one's class and strings.
inline std::vector<uint8_t> HeaderIndexStream() {
    Bytes b;
    b.Header().Library(2, GAME_LIBRARY);
    b.ClassArray(1, 300, "SaveGameHeader", 2);
    b.Ref(3).U8(13).U8(10).U8(14).I32(288).Ref(4);
    b.ClassHeader(3, "SaveGameHeader",
                  {Field("Identifier"), Field("Name"), Field("GameName"), Field("User"), Field("Version"),
                   Field("Description"), Field("TimeCreated")})
        .Raw({1, 1, 1, 1, 1, 1, 0})
        .U8(13)
        .I32(2);
    b.String(5, "Autosave (default_user)").String(6, "game").String(7, "Ulorra").String(8, "default_user");
    b.String(9, "1.0").String(10, "").Le(HEADER_TIME_RAW);
    b.ClassWithId(4, 3);
    b.String(11, "Autosave (other)").Ref(6).Ref(7).String(12, "other").Ref(9).Null().Le(HEADER_TIME_RAW);
    b.End();
    return b.data;
}

// One member of every primitive type, a typed primitive in an Object member, and the three single-array
// records.
inline constexpr uint64_t PRIMS_TIME_RAW = uint64_t(5000000000LL) | (uint64_t(1) << 62);
inline std::vector<uint8_t> PrimitivesStream() {
    Bytes b;
    b.Header().Library(2, OTHER_LIBRARY);
    b.ClassHeader(1, "Prims",
                  {"b", "u8", "c", "m", "d", "s16", "i32", "i64", "s8", "f", "ts", "dt", "u16", "u32", "u64", "obj",
                   "ints", "names", "objs"});
    b.Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 7, 6, 5});
    b.Raw({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}).U8(8);
    b.I32(2);
    b.U8(1).U8(0xFF).Raw({0xE2, 0x82, 0xAC}).Str("-12.50");
    b.Le(uint64_t(0x3FF8000000000000ULL));  // 1.5
    b.Le(int16_t(-2)).I32(-100000).I64(0x123456789LL).Le(int8_t(-5));
    b.Le(uint32_t(0x3E800000u));  // 0.25f
    b.I64(10000000).Le(PRIMS_TIME_RAW).Le(uint16_t(65535)).Le(uint32_t(4000000000u)).Le(UINT64_MAX);
    b.U8(8).U8(6).Le(uint64_t(0x4004000000000000ULL));  // MemberPrimitiveTyped Double 2.5
    b.Ref(3).Ref(4).Ref(5);
    b.U8(15).I32(3).I32(3).U8(8).I32(1).I32(2).I32(3);
    b.U8(17).I32(4).I32(3).String(6, "x").Null().Ref(6);
    b.U8(16).I32(5).I32(2).U8(8).U8(8).I32(7).String(7, "y");
    b.End();
    return b.data;
}

inline std::vector<std::pair<const char*, std::vector<uint8_t>>> ValidStreams() {
    return {{"save", SaveStream()},
            {"late_library", LateLibraryStream()},
            {"header_index", HeaderIndexStream()},
            {"primitives", PrimitivesStream()}};
}

inline std::vector<uint8_t> DeepChain(int depth) {
    // Each object holds the next inline in its Object member.
    Bytes b;
    b.Header().Library(2, GAME_LIBRARY).ClassHeader(1, "Node", {"next"}).U8(2).I32(2);
    for (int i = 2; i <= depth; ++i) b.ClassWithId(i, 1);
    b.Null().End();
    return b.data;
}

}  // namespace nrbftest
