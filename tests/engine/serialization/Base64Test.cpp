#include <gtest/gtest.h>

#include "engine/serialization/Base64.h"

namespace engine {
namespace {

std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), encoded);
        std::vector<uint8_t> out;
        EXPECT_TRUE(Base64::TryDecode(encoded, out)) << encoded;
        EXPECT_EQ(out, BytesOf(plain)) << encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    std::vector<uint8_t> out;
    EXPECT_TRUE(Base64::TryDecode(text, out));
    EXPECT_EQ(out, all);
}

TEST(Base64, RefusesAnythingButTheCanonicalForm) {
    const char* refused[] = {
        "Zm9v!A==",  // bad character
        "Zm9v-_==",  // URL-safe alphabet
        "Zg",        // missing padding
        "Zm8",       // missing padding
        "Zg=",       // short padding
        "Z===",      // too much padding
        "Zg==Zm9v",  // padding before the end
        "Zm=v",      // padding inside a group
        "Zm9v\n",    // line break
        " Zm9v",     // leading space
        "Zm9 v===",  // space inside
        "Zh==",      // non-zero trailing bits, one byte
        "Zm9=",      // non-zero trailing bits, two bytes
        "=",
    };
    for (const char* text : refused) {
        std::vector<uint8_t> out{1, 2};
        EXPECT_FALSE(Base64::TryDecode(text, out)) << '"' << text << '"';
        EXPECT_TRUE(out.empty()) << text;
    }
}

}  // namespace
}  // namespace engine
