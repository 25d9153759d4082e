/*
 * Tests the way from sheet text to a looked-up string. LocalizationSheetReader splits the text
 * into records, using the header for the separator and leaving it out of the result. Localizations
 * then reads the `lang` record to learn which column holds which language, and answers for the
 * language given to Create. The table is static and a failed Create leaves it as it was, so the
 * fixture resets it after each test. The last test covers the language tags that Culture accepts.
 */
#include "launcher/Scripts/Downloadable/Localizations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/Scripts/Downloadable/LocalizationSheetReader.h"
#include "support/EngineFixture.h"

namespace {

using Corvane::Launcher::Localizations;
using Corvane::Launcher::LocalizationSheetReader;
using Records = std::vector<std::vector<std::string>>;

// An unknown tag is recorded as a failure but does not stop the test, which goes on with whatever
// `culture` then holds.
engine::Culture C(const char* tag) {
    engine::Culture culture;
    std::string error;
    EXPECT_TRUE(engine::Culture::TryGet(tag, culture, error)) << error;
    return culture;
}

struct SheetRow {
    const char* what;
    const char* text;
    Records records;  // after the header line
};

TEST(LocalizationSheetReader, TheSheetsRules) {
    // The separator chosen from the header holds for the whole sheet. In the first row it is ';',
    // so "Start,Go" stays one field; in the second it is a tab, so "en;de" does. The sheets headed
    // by a lone "h" have neither and are split at commas.
    const SheetRow rows[] = {
        {"the header's first ';' fixes the separator",
         "key;en,x\nlang;en\nstart;Start,Go\n",
         {{"lang", "en"}, {"start", "Start,Go"}}},
        {"a tab before a ';' wins", "a\tb;c\nlang\ten;de\n", {{"lang", "en;de"}}},
        {"no tab or ';': commas", "key,en\nlang,en\n", {{"lang", "en"}}},
        {"every line break", "h\r\nlang,en\rstart,S\nnews,N", {{"lang", "en"}, {"start", "S"}, {"news", "N"}}},
        {"'#' and empty lines are skipped, the header too", "\n# comment\n\nkey,en\n\n#x\nlang,en\n", {{"lang", "en"}}},
        {"a quoted field runs across lines, joined by CRLF, and a '#' there is text",
         "h\nk,\"one\n#two\n\nthree\"\n",
         {{"k", "one\r\n#two\r\n\r\nthree"}}},
        {"doubled quotes and separators inside quotes",
         "h\nk,\"say \"\"hi\"\", please\",x\n",
         {{"k", "say \"hi\", please", "x"}}},
        {"spaces stay, empty fields are fields", "h\n k , v ,,\n", {{" k ", " v ", "", ""}}},
        {"a quote inside an unquoted field is text", "h\nk,a\"b\n", {{"k", "a\"b"}}},
        {"a byte-order mark is no part of the header", "\xEF\xBB\xBFk;e\nlang;en\n", {{"lang", "en"}}},
        {"a header alone", "key;en\n", {}},
    };
    for (const SheetRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Fresh for each row, so that records left from an earlier one cannot hide a difference.
        Records records;
        std::string error;
        EXPECT_TRUE(LocalizationSheetReader::Read(row.text, records, error)) << error;
        EXPECT_EQ(row.records, records);
    }
}

TEST(LocalizationSheetReader, UnreadableSheets) {
    Records records;
    std::string error;
    // A sheet without a header is an error, while a header without records, the last row of the
    // table above, reads well and gives an empty list.
    EXPECT_FALSE(LocalizationSheetReader::Read("", records, error));
    EXPECT_FALSE(LocalizationSheetReader::Read("# only a comment\n\n", records, error));
    EXPECT_FALSE(LocalizationSheetReader::Read("h\nk,\"never closed\nnext,line\n", records, error));
    // Lines count from 1 with the header included, and the message names the line where the quote
    // opened, not the end of the text where the reader gave up.
    EXPECT_EQ("the quoted field opened on line 2 is never closed", error);
    EXPECT_TRUE(records.empty());
}

class LocalizationsTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Localizations::Reset();
        EngineTest::TearDown();
    }
    bool Create(const std::string& csv, const char* language) {
        auto task = Localizations::Create(csv, C(language));
        // Creation has to be finished when the call returns, since no frames are run here. A
        // failed task is completed as well, so success is asked for separately.
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompletedSuccessfully();
    }
};

TEST_F(LocalizationsTest, LooksUpInTheLanguageThenEnglishThenNone) {
    const std::string sheet = "key;en;de\n"
                              "lang;EN;de\n"  // codes compare without regard to case
                              "start;Start;Los\n"
                              "news;News;\n"
                              "german;;Nur deutsch\n";
    ASSERT_TRUE(Create(sheet, "de"));
    EXPECT_EQ("Los", Localizations::GetString("start"));
    EXPECT_EQ("News", Localizations::GetString("news"));  // no German text: the English one
    EXPECT_EQ("Nur deutsch", Localizations::GetString("german"));
    EXPECT_EQ(std::nullopt, Localizations::GetString("missing"));
    // No column is French, so every answer comes from the English one. An empty cell counts as no
    // text, which is why "german", found a moment ago, now gives nothing.
    ASSERT_TRUE(Create(sheet, "fr"));
    EXPECT_EQ("Start", Localizations::GetString("start"));
    EXPECT_EQ(std::nullopt, Localizations::GetString("german"));
    // A key without a text keeps its place as an empty entry. The header is the first entry,
    // "Start", and the body the second, here the missing one.
    const auto content = Localizations::GetTextContent({"start", "missing", "news"});
    EXPECT_EQ((std::vector<std::optional<std::string>>{"Start", std::nullopt, "News"}), content.Content);
    EXPECT_EQ("Start", content.Header());
    EXPECT_EQ(std::nullopt, content.Body());
}

TEST_F(LocalizationsTest, ALaterRecordReplacesTheEarlierWhole) {
    // The second "k" has an empty English cell. If the two records were merged, English would
    // still answer "One".
    ASSERT_TRUE(Create("h\nlang,en,de\nk,One,Eins\nk,,Zwei\n", "en"));
    EXPECT_EQ(std::nullopt, Localizations::GetString("k"));  // none of the first record's texts survive
    ASSERT_TRUE(Create("h\nlang,en,de\nk,One,Eins\nk,,Zwei\n", "de"));
    EXPECT_EQ("Zwei", Localizations::GetString("k"));
}

TEST_F(LocalizationsTest, AnUnknownCultureIsLoggedOnceAndItsColumnNeverAnswers) {
    ASSERT_TRUE(Create("h\nlang,en,xx-klingon,de\nk,One,Qa,Eins\n", "en"));
    // Counted before the second Create, which reads the same column again and could log it again.
    EXPECT_EQ(1, log.Count("xx-klingon"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Localizations] "));
    EXPECT_EQ("One", Localizations::GetString("k"));
    // German stands behind the unknown column: "Eins" and not "Qa" shows that ignoring a column
    // does not shift the ones after it.
    ASSERT_TRUE(Create("h\nlang,en,xx-klingon,de\nk,One,Qa,Eins\n", "de"));
    EXPECT_EQ("Eins", Localizations::GetString("k"));
}

TEST_F(LocalizationsTest, SheetsThatFailAndLeaveTheTableAlone) {
    ASSERT_TRUE(Create("h\nlang,en\nkeep,Kept\n", "en"));
    // In turn: no header, no `lang` record, a record with fewer fields than the `lang` record, and
    // a quote that is never closed. The second is readable as a sheet, so it is Localizations that
    // turns it down.
    for (const std::string& bad : {std::string(""), std::string("h\n"), std::string("h\nlang,en,de\nshort,One\n"),
                                   std::string("h\nlang,en\nk,\"open\n")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Create(bad, "en"));
        EXPECT_EQ("Kept", Localizations::GetString("keep"));
    }
    // A missing sheet is reported through the task and not thrown at the caller.
    auto none = Localizations::Create(std::nullopt, C("en"));
    EXPECT_TRUE(none.IsFaulted());
}

TEST_F(LocalizationsTest, DisposeEmptiesTheTable) {
    ASSERT_TRUE(Create("h\nlang,en\nk,One\n", "en"));
    // A new object can empty the table because the table belongs to the class, not to an instance.
    Localizations().Dispose();
    EXPECT_EQ(std::nullopt, Localizations::GetString("k"));
}

TEST(Culture, KnownTagsAndTheirSpelling) {
    for (const char* tag : {"en", "de", "es", "fr", "it", "ja", "pt", "ru"}) EXPECT_EQ(tag, C(tag).Name());
    // Case and the underscore are evened out: "EN_gb" becomes "en-GB", and a script such as "hant"
    // gets one capital.
    EXPECT_EQ("en-GB", C("EN_gb").Name());
    EXPECT_EQ("zh-Hant-TW", C("zh-hant-tw").Name());
    EXPECT_FALSE(C("en-GB") == C("en"));
    engine::Culture culture;
    std::string error;
    // The right shape is not enough: "xx" is two letters like "en" and is still refused.
    for (const char* tag : {"", "e", "english", "xx", "en-", "en-GBR-x", "12", "de-DE-1996"})
        EXPECT_FALSE(engine::Culture::TryGet(tag, culture, error)) << tag;
    // `error` holds the message of the last refusal, so this depends on "de-DE-1996" staying at
    // the end of the list.
    EXPECT_NE(std::string::npos, error.find("de-DE-1996"));
}

}  // namespace
