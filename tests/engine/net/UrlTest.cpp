#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Url;

struct PrepareRow {
    const char* url;
    const char* expected;  // null: refused
};

TEST(Url, PrepareRefusesWhatCouldReachAnotherResourceAndEncodesTheRest) {
    const PrepareRow rows[] = {
        {"http://example.com/v2/content.yml", "http://example.com/v2/content.yml"},
        {"https://example.com:8443/a/b.png?v=2&x=1", "https://example.com:8443/a/b.png?v=2&x=1"},
        {"HTTP://example.com/a", "http://example.com/a"},
        // Characters that may not stand in an address are encoded, so the name reaches the server whole.
        {"http://h/news/a b.png", "http://h/news/a%20b.png"},
        {"http://h/a#b.png", "http://h/a%23b.png"},
        {"http://h/100%/x", "http://h/100%25/x"},
        {"http://h/%41ready", "http://h/%41ready"},
        {"http://h/caf\xC3\xA9.png", "http://h/caf%C3%A9.png"},
        {"http://h/\"<x>\"", "http://h/%22%3Cx%3E%22"},
        // Refused: other schemes, credentials, no host, dot segments (also encoded), control characters.
        {"ftp://example.com/x", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"market://details?id=x", nullptr},
        {"example.com/x", nullptr},
        {"http:///x", nullptr},
        {"http://user:secret@example.com/x", nullptr},
        {"http://h/v2/../../etc/passwd", nullptr},
        {"http://h/v2/./x", nullptr},
        {"http://h/v2/%2e%2E/x", nullptr},
        {"http://h/v2/..", nullptr},
        {"http://h/a\nb", nullptr},
        {"http://h/a\x7f", nullptr},
        {"http://h/a\\..\\b", nullptr},
        {"http://exa mple.com/x", nullptr},
        // Only what a host name, an address and a port are made of stands before the path.
        {"http://[::1]:8080/x", "http://[::1]:8080/x"},
        {"http://h#frag", "http://h/%23frag"},
        {"http://w\"#\"\xae\"\xff/d:", nullptr},
        {"http://h<x>/a", nullptr},
        {"http://h%2f/a", nullptr},
    };
    for (const PrepareRow& row : rows) {
        SCOPED_TRACE(row.url);
        std::string out, error;
        const bool ok = Url::Prepare(row.url, "", out, error);
        if (row.expected) {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(row.expected, out);
            std::string again;
            EXPECT_TRUE(Url::Prepare(out, "", again, error)) << error;
            EXPECT_EQ(out, again);  // a prepared address prepares to itself
        } else {
            EXPECT_FALSE(ok) << out;
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(Url, FileAddressesOnlyBelowTheirRoot) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "ulorra-url-test" / "v2";
    fs::create_directories(root / "news");
    std::ofstream(root / "news" / "a.yml") << "x";
    std::ofstream(root.parent_path() / "secret.txt") << "x";
    const std::string base = Url::FromFilePath(root.string());

    std::string out, error;
    EXPECT_TRUE(Url::Prepare(base + "/news/a.yml", root.string(), out, error)) << error;
    EXPECT_EQ(Url::FromFilePath((root / "news" / "a.yml").string()), out);
    EXPECT_EQ((root / "news" / "a.yml").string(), Url::FilePath(out));

    EXPECT_FALSE(Url::Prepare(base + "/../secret.txt", root.string(), out, error));
    EXPECT_FALSE(Url::Prepare(base + "/%2e%2e/secret.txt", root.string(), out, error));
    EXPECT_FALSE(
        Url::Prepare(Url::FromFilePath((root.parent_path() / "secret.txt").string()), root.string(), out, error));
    EXPECT_FALSE(Url::Prepare("file:///etc/passwd", root.string(), out, error));
    // No root: no file at all.
    EXPECT_FALSE(Url::Prepare(base + "/news/a.yml", "", out, error));
    fs::remove_all(root.parent_path());
}

TEST(Url, Scheme) {
    EXPECT_EQ("https", Url::Scheme("HTTPS://x"));
    EXPECT_EQ("itms-apps", Url::Scheme("itms-apps://x"));
    EXPECT_EQ("", Url::Scheme("news/a.png"));
    EXPECT_EQ("", Url::Scheme(":x"));
    EXPECT_TRUE(Url::IsWeb("Http://x"));
    EXPECT_FALSE(Url::IsWeb("httpfoo://x"));
}

}  // namespace
