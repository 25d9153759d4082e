/*
 * Feeds short YAML texts to the launcher's document reader and checks what comes out, from plain
 * fields up to the texts it has to refuse. Parsing cases go through Variants, which hands back the
 * list read, or Error, which hands back the message of the refusal. The RecordsTest cases go one
 * step further: they take a parsed variant, give it a uri and build a Game or News from it, after
 * SetUp has filled the localization table that their texts are looked up in. The last test covers
 * the colour notation that a game's colour is written in.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/math/ColorUtility.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/InitData.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/RawData.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace Corvane::Launcher;

// The name "node" is what error messages are expected to begin with. A text that yields no
// document is recorded as a failure and goes on as an empty list, so callers check the size before
// they index.
std::vector<RawData> Variants(const std::string& text) {
    auto read = Utils::Deserialize<std::vector<RawData>>(text, "node");
    // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
    // function that returns a list.
    EXPECT_TRUE(read.has_value());
    return read.value_or(std::vector<RawData>{});
}

// An empty result means that the text was accepted. An exception that is not a runtime_error
// passes through and fails the calling test.
std::string Error(const std::string& text) {
    try {
        Utils::Deserialize<std::vector<RawData>>(text, "node");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Keys match by case, so `Logo` must not overwrite `logo`. Unknown keys are passed over at both
// levels, `speed` inside the particles and `whatever` with its nested value beside them.
TEST(ContentDocument, ANodeVariantMapsItsKeysAndIgnoresOthers) {
    const auto variants = Variants(R"(
- tag: home
  color: "#FF000080"
  logo: logo.png
  thumbnail: 12
  text: [title, body]
  particles: {texturePath: sheet.png, columns: 4, speed: fast}
  children: [news/a]
  whatever: {deep: [1, 2]}
  Logo: ignored too
)");
    ASSERT_EQ(1u, variants.size());
    const RawData& v = variants[0];
    EXPECT_EQ("home", v.tag);
    EXPECT_EQ("#FF000080", v.color);
    EXPECT_EQ("logo.png", v.logo);
    EXPECT_EQ("12", v.thumbnail);  // scalars read as text
    EXPECT_EQ((std::vector<std::string>{"title", "body"}), v.text);
    // ASSERT, because the next lines dereference it.
    ASSERT_TRUE(v.particles);
    EXPECT_EQ("sheet.png", v.particles->texturePath);
    EXPECT_EQ(4, v.particles->columns);
    EXPECT_EQ((std::vector<std::string>{"news/a"}), v.children);
    // An absent text key reads as an empty string, while `text` and `particles` are optional and
    // can be told apart from empty.
    EXPECT_EQ("", v.background);
    EXPECT_EQ("", v.music);
}

TEST(ContentDocument, MergeKeysReadAsIfWrittenOut) {
    const auto variants = Variants(R"(
- &base {text: [t, b], thumbnail: base.png, link: base-link}
- <<: *base
  tag: home
  thumbnail: own.png
- <<: [{icon: first}, {icon: second, music: m.ogg}]
)");
    ASSERT_EQ(3u, variants.size());
    EXPECT_EQ((std::vector<std::string>{"t", "b"}), variants[1].text);
    EXPECT_EQ("own.png", variants[1].thumbnail);  // explicit keys win
    EXPECT_EQ("base-link", variants[1].link);
    EXPECT_EQ("first", variants[2].icon);  // earlier merged maps win
    EXPECT_EQ("m.ogg", variants[2].music);

    // The same merge inside the icon table, whose keys are free names and not fixed fields.
    const auto root = Utils::Deserialize<InitData>(R"(
defaults: &icons {video: v.png, link: l.png}
games: [a, b]
assets:
  localizationsPath: loc.csv
  icons:
    <<: *icons
    link: mine.png
)");
    ASSERT_TRUE(root && root->assets && root->assets->icons);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), root->games);
    EXPECT_EQ("loc.csv", root->assets->localizationsPath);
    // The comparison is ordered: the table's own `link` is expected before the merged `video`,
    // although the anchor lists `video` first.
    const std::vector<std::pair<std::string, std::string>> icons = {{"link", "mine.png"}, {"video", "v.png"}};
    EXPECT_EQ(icons, *root->assets->icons);
}

TEST(ContentDocument, AbsentAndEmptyAreToldApart) {
    const auto root = Utils::Deserialize<InitData>("games: [a]\n");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->assets);
    const auto noIcons = Utils::Deserialize<InitData>("assets: {localizationsPath: x.csv}\n");
    ASSERT_TRUE(noIcons && noIcons->assets);
    EXPECT_FALSE(noIcons->assets->icons);
    // `[]` is a list that is there and has no entries; `~`, YAML's null, counts the same as
    // leaving the key out.
    const auto variants = Variants("- {text: []}\n- {text: ~}\n- {thumbnail: t.png}\n");
    ASSERT_EQ(3u, variants.size());
    EXPECT_TRUE(variants[0].text && variants[0].text->empty());
    EXPECT_FALSE(variants[1].text);
    EXPECT_FALSE(variants[2].text);
    // No document at all gives none; an empty list is a document.
    EXPECT_FALSE(Utils::Deserialize<std::vector<RawData>>(""));
    EXPECT_FALSE(Utils::Deserialize<std::vector<RawData>>("# nothing\n"));
    EXPECT_TRUE(Variants("[]").empty());
}

TEST(ContentDocument, WhatTheReaderRefuses) {
    // `error` is a fragment to be found in the message. An empty fragment is found in every
    // string, so such a row asks only that there is an error at all.
    struct Row {
        const char* what;
        std::string text;
        const char* error;
    };
    std::string deep;
    // None of these brackets is closed, yet the expected complaint is about depth, so the depth
    // limit has to strike before the end of the text is reached.
    for (int i = 0; i < 3000; ++i) deep += "[";
    std::string deepMap = "- text: [t]\n  particles: ";
    // These maps are unclosed too and stand where a text belongs, so several complaints would fit;
    // the row leaves its fragment empty.
    for (int i = 0; i < 40; ++i) deepMap += "{texturePath: ";
    // Nine levels of ten aliases each: a billion texts if the reader expanded them.
    std::string bomb = "- &a0 {icon: x}\n";
    // The first round writes `- &a1 {<<: [*a0, *a0, ...]}` with ten aliases, the next one ten of
    // `*a1`, and so on up to a9, which stands for 10^9 copies of a0. The text itself stays under a
    // kilobyte.
    for (int i = 1; i < 10; ++i) {
        bomb += "- &a" + std::to_string(i) + " {<<: [";
        for (int j = 0; j < 10; ++j) bomb += std::string(j ? ", " : "") + "*a" + std::to_string(i - 1);
        bomb += "]}\n";
    }
    const Row rows[] = {
        {"not YAML", "- [unclosed", "YAML syntax error"},
        {"a map where a list of variants belongs", "tag: home\n", "a node document must be a list of variants"},
        {"a list where a text belongs", "- {thumbnail: [a]}\n", "'thumbnail' must be a text"},
        {"a text where a list belongs", "- {text: title}\n", "'text' must be a list of texts"},
        {"not a whole number", "- {particles: {columns: four}}\n", "'columns' must be a whole number"},
        {"a key twice", "- {tag: a, tag: b}\n", "appears twice"},
        {"deep nesting", deep, "nested too deeply"},
        {"nesting deeper than any document", deepMap, ""},
        {"an alias bomb", bomb, "too large"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string error = Error(row.text);
        // Needed beside the fragment check: an empty fragment is found at position 0 even in an
        // empty message, so that check alone would pass for an accepted text.
        EXPECT_FALSE(error.empty());
        EXPECT_NE(std::string::npos, error.find(row.error)) << error;
        EXPECT_EQ(0u, error.find("node")) << "the error names its document";
    }
    // One byte over the limit, and nothing but spaces: the size alone is enough for a refusal.
    EXPECT_NE(std::string::npos, Error(std::string(Utils::MAX_DOCUMENT_BYTES + 1, ' ')).find("larger than"));
}

class RecordsTest : public launchertest::LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        helper = std::make_shared<WebHelper>(nullptr, std::set<std::string>{}, "http://content.invalid/v2", nullptr);
        // The table knows just `title` and `body`, so any other key serves as a missing one. A
        // failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(Localizations::Create("h\nlang,en\ntitle,Title\nbody,Body\n", engine::Culture::English())
                        .IsCompletedSuccessfully());
    }
    // Takes the first variant; at() throws on an empty list instead of reading past it. The uri is
    // set by hand and is the base of the media addresses: uri, "/", then the file name.
    RawData Variant(const std::string& yaml) {
        RawData v = Variants(yaml).at(0);
        v.uri = "http://content.invalid/v2/node";
        return v;
    }
    std::shared_ptr<WebHelper> helper;
};

TEST_F(RecordsTest, AGameResolvesItsTextsAndNamesItsMediaBelowItsNode) {
    auto game = std::make_shared<Game>("node", Variant(R"(
- text: [title, unknown]
  color: "#FF000080"
  thumbnail: t.png
  logo: http://elsewhere.example/logo.png
  particles: {texturePath: sheet.png, columns: 2}
)"),
                                       true, 3);
    // The first entry of `text` is the header's key and the second the body's. `title` is found as
    // "Title"; `unknown` has no entry and gives no value.
    EXPECT_EQ("Title", game->Text().Header());
    EXPECT_EQ(std::nullopt, game->Text().Body());
    EXPECT_EQ("http://content.invalid/v2/node/t.png", game->Thumbnail()->Url());
    // Every media file is relative to the node, even one that names a whole address, and a missing one ends in "/".
    EXPECT_EQ("http://content.invalid/v2/node/http://elsewhere.example/logo.png", game->Logo()->Url());
    EXPECT_EQ("http://content.invalid/v2/node/", game->Background()->Url());
    EXPECT_EQ("http://content.invalid/v2/node/", game->Music()->Url());
    ASSERT_TRUE(game->Particles());
    EXPECT_EQ("http://content.invalid/v2/node/sheet.png", game->Particles()->SpriteSheet->Url());
    ASSERT_TRUE(game->Color());
    EXPECT_FLOAT_EQ(1.0f, game->Color()->r);
    EXPECT_FLOAT_EQ(0.0f, game->Color()->g);
    // 0x80 is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(0.5f, game->Color()->a, 0.01f);
    EXPECT_TRUE(game->IsHomeGame());
    EXPECT_EQ(3, game->Index());
    EXPECT_EQ("node", game->ToString());
}

TEST_F(RecordsTest, OptionalPartsOfAGame) {
    auto game =
        std::make_shared<Game>("node", Variant("- {text: [], color: '#12', particles: {texturePath: ''}}"), false, 0);
    // With `text: []` there is no key to look up and both parts are empty strings, unlike a key
    // the table lacks, which gives no value.
    EXPECT_EQ("", game->Text().Header());
    EXPECT_EQ("", game->Text().Body());
    EXPECT_FALSE(game->Color());
    EXPECT_FALSE(game->Particles());
    // Download waits on the three pictures only; none of them has a picture's extension, so each logs once.
    engine::Task<void> download = game->Download();
    ASSERT_TRUE(Settle(download));
    // Ready means that the downloads have ended, not that they brought pictures: here all three
    // failed.
    EXPECT_TRUE(game->IsReady());
    // With no file named, the three pictures share this one address, so the same message is
    // counted three times.
    EXPECT_EQ(3, log.Count("[RemoteValue] Failed to get value for http://content.invalid/v2/node/"));
}

// The constructors throw when `text` is absent; an empty list is enough to be accepted, as the
// test above shows.
TEST_F(RecordsTest, AVariantWithoutTextIsNoRecord) {
    EXPECT_THROW(Game("node", Variant("- {thumbnail: t.png}"), false, 0), std::runtime_error);
    EXPECT_THROW(News("node", Variant("- {thumbnail: t.png}"), nullptr, 0), std::runtime_error);
}

TEST_F(RecordsTest, NewsSortByIndexAndDisposeForgetsTheThumbnail) {
    News later("b", Variant("- {text: [title]}"), nullptr, 2);
    News first("a", Variant("- {text: [title]}"), nullptr, 0);
    // The result is the sign of the index difference: 2 against 0 gives 1, not 2. A null or the
    // item itself counts as equal.
    EXPECT_EQ(1, later.CompareTo(&first));
    EXPECT_EQ(-1, first.CompareTo(&later));
    EXPECT_EQ(0, first.CompareTo(nullptr));
    EXPECT_EQ(0, first.CompareTo(&first));
    first.Dispose();
    EXPECT_FALSE(first.IsReady());
}

TEST_F(RecordsTest, AnEmptyAddressIsLoggedOnceAndNeverFetches) {
    auto value = std::make_shared<RemoteValue<Visual>>("");
    // The constructor logs this, before Download is called; the count after the download must
    // still be 1.
    EXPECT_EQ(1, log.Count("[RemoteValue] Empty URL"));
    auto task = value->Download();
    // Complete on return, with no frame run in between, so the result can be read directly.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(nullptr, task.Result());
    EXPECT_EQ(1, log.Count("[RemoteValue] Empty URL"));
}

TEST(ColorUtility, HtmlNotation) {
    struct Row {
        const char* text;
        bool ok;
        engine::Color color;
    };
    // Short forms double each digit: #f80 is FF 88 00, and 0x88 is 136. In #336699 the first pair
    // is 51, and 51 / 255 is 0.2. Names may start with a capital. The digit counts accepted here
    // are 3, 4, 6 and 8.
    const Row rows[] = {
        {"#FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {"#f80", true, {1, 136 / 255.0f, 0, 1}},
        {"#F808", true, {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"#336699", true, {0.2f, 0.4f, 0.6f, 1}},
        {"Teal", true, {0, 128 / 255.0f, 128 / 255.0f, 1}},
        {"#12", false, {}},
        {"#GG0000", false, {}},
        {"#1234567", false, {}},
        {"", false, {}},
        {"rgb(1,2,3)", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // 9 lies outside the range of a parsed channel, so a refused text that still wrote to the
        // colour would show.
        engine::Color color(9, 9, 9, 9);
        EXPECT_EQ(row.ok, engine::ColorUtility::TryParseHtmlString(row.text, color));
        if (!row.ok) {
            EXPECT_EQ(9.0f, color.r);
            continue;
        }
        EXPECT_FLOAT_EQ(row.color.r, color.r);
        EXPECT_FLOAT_EQ(row.color.g, color.g);
        EXPECT_FLOAT_EQ(row.color.b, color.b);
        EXPECT_FLOAT_EQ(row.color.a, color.a);
    }
}

}  // namespace
