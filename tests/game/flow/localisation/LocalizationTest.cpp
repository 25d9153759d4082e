/*
 * Tests the choice of language and the text lookup against the game's own string table, and checks
 * that table for completeness. The language index comes from the stored "Language" setting if it
 * is in range, otherwise from the system locale, which the tests control through LC_ALL. The
 * fixture therefore has to set the resource root and the locale before the manager is first used.
 * The final test reads the table and the scene files directly and makes sure that the ids the
 * scenes name exist.
 */
#include "game/flow/localisation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/flow/localisation/CSV.h"
#include "game/flow/localisation/LocaleTable.h"

namespace {

using engine::PreferenceStore;

// The game's resources, a chosen system language and no stored settings.
class LocalizationTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The resource root is global, so it is saved here for TearDown to put back.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
        // German has index 1, which differs from English at 0, so following the system can be told
        // apart from the fallback.
        SetSystemLocale("de_DE.UTF-8");
        // The event is static and could still hold a handler that refers to locals of an earlier
        // test.
        LocalizationManager::OnLanguageChanged.Clear();
    }
    void TearDown() override {
        LocalizationManager::OnLanguageChanged.Clear();
        unsetenv("LC_ALL");
        engine::Resources::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    // The last argument overwrites an existing value. LC_ALL takes precedence over the other
    // locale variables, so the machine's own settings do not interfere.
    static void SetSystemLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

    std::string previousRoot;
};

TEST_F(LocalizationTest, LanguageComesFromTheStoredChoiceOrTheSystem) {
    struct Case {
        const char* locale;
        std::optional<int> stored;
        int language;
    };
    // Valid indices are 0 to 8. A stored 0 counts as a real choice, while 9, 12 and -1 are ignored
    // in favour of the system language. "zh" is recognised as 8, but "zh_CN" and the unsupported
    // Swedish fall back to 0.
    const Case cases[] = {
        {"de_DE.UTF-8", std::nullopt, 1},
        {"ja_JP.UTF-8", std::nullopt, 5},
        {"zh", std::nullopt, 8},
        {"zh_CN.UTF-8", std::nullopt, 0},
        {"sv_SE.UTF-8", std::nullopt, 0},
        {"de_DE.UTF-8", 3, 3},
        {"de_DE.UTF-8", 0, 0},
        {"de_DE.UTF-8", 12, 1},
        {"de_DE.UTF-8", 9, 1},
        {"ru_RU.UTF-8", -1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " stored " << c.stored.value_or(-99));
        // Rebuilding the fixture gives each case a manager that has not yet settled on a language.
        TearDown();
        SetUp();
        // Has to follow SetUp, which selects German, and come before the first call to Language().
        SetSystemLocale(c.locale);
        if (c.stored) PreferenceStore::SetInt("Language", *c.stored);
        EXPECT_EQ(c.language, LocalizationManager::Language());
        EXPECT_EQ(9, LocalizationManager::LanguageCount());
    }
}

TEST_F(LocalizationTest, AChoiceIsStoredUnlessItFollowsTheSystemWithNothingStored) {
    std::vector<int> announced;
    LocalizationManager::OnLanguageChanged.Subscribe(
        engine::Delegate<int>::Callable([&](int language) { announced.push_back(language); }));
    ASSERT_EQ(1, LocalizationManager::Language());

    LocalizationManager::SetLanguage(1);  // no change: nothing stored, nothing announced
    EXPECT_FALSE(PreferenceStore::HasKey("Language"));
    LocalizationManager::SetLanguage(3);
    EXPECT_EQ(3, PreferenceStore::GetInt("Language", -1));
    LocalizationManager::SetLanguage(1);  // the key exists now, so the system language is stored too
    EXPECT_EQ(1, PreferenceStore::GetInt("Language", -1));

    // With the key gone (settings cleared), going back to the system language keeps following the system.
    LocalizationManager::SetLanguage(4);
    // Removes the setting while language 4 is active, so the next call is a genuine change back to
    // the system language with nothing stored.
    PreferenceStore::DeleteKey("Language");
    LocalizationManager::SetLanguage(1);
    EXPECT_FALSE(PreferenceStore::HasKey("Language"));
    // The first SetLanguage(1) is absent because German was already active; the four real changes
    // appear in order.
    EXPECT_EQ((std::vector<int>{3, 1, 4, 1}), announced);
}

TEST_F(LocalizationTest, AnIndexOutsideTheTableIsRefused) {
    // Nine languages make 8 the highest index, so 9 is the first one too high.
    LocalizationManager::SetLanguage(9);
    LocalizationManager::SetLanguage(-1);
    EXPECT_EQ(1, LocalizationManager::Language());
    EXPECT_FALSE(PreferenceStore::HasKey("Language"));
    EXPECT_EQ(2, log.Count("is not in the string table"));
}

TEST_F(LocalizationTest, LookupsInTheCurrentOrAGivenLanguage) {
    EXPECT_EQ("Nächster Traum", LocalizationManager::GetStringResource("NextDream"));
    EXPECT_EQ("Next dream", LocalizationManager::GetStringResource("NextDream", 0));
    EXPECT_EQ("下一个梦", LocalizationManager::GetStringResource("NextDream", 8));
    EXPECT_EQ("UNAVAILABLE", LocalizationManager::GetStringResource("NoSuchId"));
    // Ids are case-sensitive, so this does not match "NextDream".
    EXPECT_EQ("UNAVAILABLE", LocalizationManager::GetStringResource("nextdream"));
    // An index outside the table gives the same placeholder as an unknown id, for both too high
    // and negative values.
    EXPECT_EQ("UNAVAILABLE", LocalizationManager::GetStringResource("NextDream", 9));
    EXPECT_EQ("UNAVAILABLE", LocalizationManager::GetStringResource("NextDream", -1));
}

TEST_F(LocalizationTest, TheManagerIsOneForTheRun) {
    LocalizationManager* first = LocalizationManager::Instance();
    EXPECT_EQ(first, engine::GameObject::Find("LocalizationManager")->GetComponent<LocalizationManager>());
    engine::GameObject* second = engine::GameObject::Create("Another");
    second->AddComponent<LocalizationManager>();
    // Gives the second manager time to notice the first and remove itself. Its object survives;
    // just the component goes.
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Multiple Localization Managers in scene."));
    EXPECT_EQ(nullptr, second->GetComponent<LocalizationManager>());
    EXPECT_EQ(first, LocalizationManager::Instance());
}

TEST_F(LocalizationTest, ADamagedTableReadsAsUnavailableInsteadOfStopping) {
    // The reader's exception does not get out of Parse: the result is a table without languages,
    // and the reason goes to the log.
    const LocaleTable empty = LocaleTable::Parse("");
    EXPECT_EQ(0, empty.LanguageCount());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The string table could not be read (Row is invalid)"));

    const LocaleTable twice = LocaleTable::Parse("Id,English,German\nA,first,erste\nA,second,zweite\n");
    ASSERT_NE(nullptr, twice.Find("A", 1));
    // Language indices do not count the id column, so 1 is German. Of two rows with the same id,
    // the first one wins.
    EXPECT_EQ("erste", *twice.Find("A", 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds id \"A\" twice"));
}

// Every id the code and the scenes look up, in all nine languages, with a real text in each.
// The ids a scene file names in the localisers' and the tutorials' fields: `field: Id` or `field: "Id"`.
std::vector<std::string> IdsNamedIn(const std::string& data) {
    static const char* const FIELDS[] = {"localizationID",
                                         "localizationId",
                                         "subtitleName",
                                         "mouseSubtitleName",
                                         "controllerSubtitleName",
                                         "appleTVRemoteSubtitleName",
                                         "wiiUControllerSubtitleName"};
    // The cast is needed because isalnum is undefined for negative char values, which non-ASCII
    // bytes in a scene file can produce.
    const auto isIdChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<std::string> ids;
    for (const char* field : FIELDS) {
        // The search is case-sensitive, so "subtitleName:" does not also match inside
        // "mouseSubtitleName:".
        const std::string key = std::string(field) + ":";
        for (size_t at = data.find(key); at != std::string::npos; at = data.find(key, at + 1)) {
            // For subtitleName: "NextDream" this skips the space and the opening quote, then reads
            // up to the closing quote, which is no id character, and keeps NextDream.
            size_t i = at + key.size();
            while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
            if (i < data.size() && data[i] == '"') ++i;
            const size_t start = i;
            while (i < data.size() && isIdChar(data[i])) ++i;
            // A field with no readable id after it adds nothing.
            if (i > start) ids.push_back(data.substr(start, i - start));
        }
    }
    return ids;
}

TEST_F(LocalizationTest, TheStringTableHoldsEveryUsedIdInAllLanguages) {
    const std::filesystem::path assets(ULORRA_SOURCE_ASSETS);
    // Opened in binary mode so that the reader sees the line breaks exactly as stored.
    std::ifstream file(assets / "resources" / "Locale.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const CSV csv = CSV::Read(text);
    // A row of the wrong length would be dropped with a warning and go unseen by the loop below,
    // so the absence of warnings has to be checked as well.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << "a row of the table has the wrong cell count";
    EXPECT_EQ((std::vector<std::string>{"Id", "English", "German", "Spanish", "French", "Italian", "Japanese",
                                        "Portuguese", "Russian", "Chinese"}),
              csv.Header().Cells());
    std::set<std::string> ids;
    for (const CSV::Row& row : csv) {
        // Insert reports false in second when the id is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(ids.insert(row[0]).second) << row[0] << " is there twice";
        // Column 0 is the id and was handled above; the texts begin at 1.
        for (int i = 1; i < row.Count(); ++i) EXPECT_FALSE(row[i].empty()) << row[0] << " column " << i;
    }

    // These ids are listed by hand; the ones named in scene data are added to the same set below.
    std::set<std::string> used = {"NextDream", "FinalDream", "MenuAchievements", "MenuClose", "Language"};
    // Scene data names ids in the localisers' and the tutorials' fields.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".yaml") continue;
        std::ifstream scene(entry.path());
        const std::string data((std::istreambuf_iterator<char>(scene)), std::istreambuf_iterator<char>());
        for (const std::string& id : IdsNamedIn(data)) used.insert(id);
    }
    // EXPECT lets the loop continue, so one run names each missing id.
    for (const std::string& id : used) EXPECT_TRUE(ids.count(id)) << id << " is not in the string table";
}

}  // namespace
