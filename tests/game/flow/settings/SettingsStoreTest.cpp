/*
 * Checks the settings store that PersistenceManager::Configuration() hands out, and the life of
 * the manager behind it. Typed values pass through the configuration into PreferenceStore entries,
 * so many tests write on one side and read on the other to pin down the stored form. Entries that
 * must be seen at start-up are placed before the first Configuration() call, and Restart() is used
 * where a value has to come back from the disk. The last tests cover how the manager is created,
 * adopted from a scene or dropped as a duplicate.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/registry/TypeRegistry.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/saves/SaveTestSupport.h"
#include "game/flow/settings/PlayerPrefsConfiguration.h"
#include "game/flow/settings/SettingKeys.h"

namespace {

using engine::LogLevel;
using engine::PreferenceStore;

// The gap between 0 and 7 means a name must be found by value and not by position. Unnamed is left
// out of the registration below on purpose, to have a value without a key.
enum class TestQualitySetting { ImageEffects = 0, AndroidResolution = 7, Unnamed = 9 };

class SettingsStoreTest : public savetest::StoreTest {};

TEST_F(SettingsStoreTest, FreshStoreRecordsItsVersionAndReadsDefaults) {
    Configuration& settings = PersistenceManager::Configuration();
    // The version entry is written by the first Configuration() call on an empty store.
    EXPECT_EQ(PreferenceStore::GetString("PlayerPrefsConfigurationVersion"), "1.0");
    EXPECT_EQ(settings.Name(), "PlayerPrefsConfiguration");
    EXPECT_TRUE(settings.GetBool(SettingKeys::AUDIO, SettingKeys::AUDIO_DEFAULT));
    EXPECT_FALSE(settings.GetBool(SettingKeys::UNLOCK_ALL_LEVELS, SettingKeys::UNLOCK_ALL_LEVELS_DEFAULT));
    EXPECT_EQ(settings.GetInt(SettingKeys::IMAGE_EFFECTS, SettingKeys::IMAGE_EFFECTS_DEFAULT), 1);
    EXPECT_EQ(settings.GetString(SettingKeys::UP, "w"), "w");
    // A failed read also overwrites its output: the old text becomes empty and the 5 below becomes
    // 0, so a caller cannot keep a default in that variable.
    std::string text = "left over";
    EXPECT_FALSE(settings.TryGetString("Nothing", text));
    EXPECT_EQ(text, "");
    int32_t number = 5;
    EXPECT_FALSE(settings.TryGetInt("Nothing", number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(SettingsStoreTest, BoolsAreNativeIntEntries) {
    Configuration& settings = PersistenceManager::Configuration();
    ASSERT_TRUE(settings.SetBool("Audio", false));
    // Starts at -1 so that the 0 checked below must have come from the store.
    int32_t stored = -1;
    ASSERT_TRUE(PreferenceStore::TryGetInt("Audio", stored));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(settings.GetBool("Audio", true));
    // Reading is wider than writing: a stored 5 counts as true, although the setter writes false
    // as 0.
    PreferenceStore::SetInt("Audio", 5);
    EXPECT_TRUE(settings.GetBool("Audio", false));
    ASSERT_TRUE(settings.SetInt("Language", 3));
    EXPECT_EQ(PreferenceStore::GetInt("Language"), 3);
    // A string entry under an int key cannot be read as one: the default is used and the failure logged.
    PreferenceStore::SetString("Antialiasing", "2");
    // The text "2" is not parsed into a number, so the result is the default 0 and not 2.
    EXPECT_EQ(settings.GetInt("Antialiasing", 0), 0);
}

// An entry that cannot be read as the asked kind is a store failure, logged with the store's name; an absent key
// is not.
TEST_F(SettingsStoreTest, AnEntryOfTheOtherKindIsAReportedRetrieveFailure) {
    Configuration& settings = PersistenceManager::Configuration();
    PreferenceStore::SetString("Up", "w");
    PreferenceStore::SetInt("Language", 2);
    struct Case {
        std::function<bool()> read;
        const char* line;
    };
    std::string text;
    int32_t number = 0;
    bool flag = false;
    // A bool is fetched as an int entry, which is why the failed bool read names Int32 and not
    // Boolean.
    const Case cases[] = {
        {[&] { return settings.TryGetInt("Up", number); }, "[PlayerPrefsConfiguration] Could not retrieve Up of type "
                                                           "Int32"},
        {[&] { return settings.TryGetBool("Up", flag); }, "[PlayerPrefsConfiguration] Could not retrieve Up of type "
                                                          "Int32"},
        {[&] { return settings.TryGetString("Language", text); }, "[PlayerPrefsConfiguration] Could not retrieve "
                                                                  "Language of type String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        EXPECT_FALSE(c.read());
        // Comparing the whole list also proves that a failed read logs exactly one error line.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.line});
    }
    log.Clear();
    EXPECT_FALSE(settings.TryGetInt("Absent", number));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// A store whose text writes fail (a full store): the typed setters built on them report the value, its kind and
// the key, and answer false.
TEST_F(SettingsStoreTest, AFailedWriteIsAReportedAssignFailure) {
    // Only the lowest text write is made to fail. The int setter is sent back to the Configuration
    // version, which stores through SetString, so the failure arises below the typed setters and
    // their reporting can be observed.
    class FullStore : public PlayerPrefsConfiguration {
    public:
        using PlayerPrefsConfiguration::PlayerPrefsConfiguration;
        // The name becomes the prefix of the logged lines.
        std::string Name() const override { return "FullStore"; }
        bool SetString(const std::string&, const std::string&) override { return false; }
        // Ints as text, so that they fail with the text writes.
        bool SetInt(const std::string& key, int32_t value) override { return Configuration::SetInt(key, value); }
    };
    FullStore store(nullptr);
    EXPECT_FALSE(store.SetInt("Language", 3));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[FullStore] Could not assign 3 of type Int32 to key Language"));
    log.Clear();
    // A bool write reports the value as False and the kind as Boolean, even though it is stored as
    // an int.
    EXPECT_FALSE(store.SetBool("Audio", false));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[FullStore] Could not assign False of type Boolean to key Audio"));
    // The log was cleared before the bool write, so a second line from an inner int write would
    // show up here.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "one refused write, one line";
}

TEST_F(SettingsStoreTest, EnumerationValuesUseTheirRegisteredNamesAsKeys) {
    // Registration has to come before the first use of an enumeration key, since the key text is
    // taken from these names.
    engine::TypeRegistry::Get().Enum<TestQualitySetting>("TestQualitySetting",
                                                         {{"ImageEffects", 0}, {"AndroidResolution", 7}});
    Configuration& settings = PersistenceManager::Configuration();
    PreferenceStore::SetInt("AndroidResolution", 2);
    // The value 7 is looked up as "AndroidResolution", which reaches the entry stored under that
    // plain text key.
    EXPECT_EQ(settings.GetInt(TestQualitySetting::AndroidResolution, 0), 2);
    ASSERT_TRUE(settings.SetBool(TestQualitySetting::ImageEffects, false));
    EXPECT_EQ(PreferenceStore::GetInt("ImageEffects", -1), 0);
    EXPECT_FALSE(settings.GetBool(TestQualitySetting::ImageEffects, true));

    // A value without a name has no key: nothing is written and the default is read.
    EXPECT_FALSE(settings.SetInt(TestQualitySetting::Unnamed, 1));
    EXPECT_EQ(settings.GetInt(TestQualitySetting::Unnamed, 4), 4);
    // With no name to show, the message gives the number of the value instead.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsConfiguration] No setting key for value 9"));
}

TEST_F(SettingsStoreTest, OtherStoredVersionWarnsOnceAndKeepsTheSettings) {
    // Both entries are stored before the first Configuration() call, because that is when the
    // version is compared.
    PreferenceStore::SetString("PlayerPrefsConfigurationVersion", "0.9");
    PreferenceStore::SetInt("Audio", 0);
    Configuration& settings = PersistenceManager::Configuration();
    // The second call must reuse the configuration already made; the count of 1 below would
    // otherwise become 2.
    PersistenceManager::Configuration();
    EXPECT_EQ(log.Count("[PlayerPrefsConfiguration] Data is version 0.9"), 1);
    // The old version text is left in place and not replaced by "1.0", and the settings stay
    // readable and writable.
    EXPECT_EQ(PreferenceStore::GetString("PlayerPrefsConfigurationVersion"), "0.9");
    EXPECT_FALSE(settings.GetBool("Audio", true));
    EXPECT_TRUE(settings.SetBool("Audio", true));
    EXPECT_TRUE(settings.GetBool("Audio", false));
}

TEST_F(SettingsStoreTest, SaveReachesTheDiskAndReportsAFailure) {
    Configuration& settings = PersistenceManager::Configuration();
    settings.SetBool("VirtualController", true);
    ASSERT_TRUE(settings.Save());
    // Restart() drops the store's memory and reads the folder again, so only what Save() put on
    // disk can be found. It also shuts the runtime down, so the configuration is asked for afresh
    // and the earlier reference is not used again.
    Restart();
    EXPECT_TRUE(PersistenceManager::Configuration().GetBool("VirtualController", false));

    // With an ordinary file where the folder was, the store has nowhere to write its data.
    std::filesystem::remove_all(dir);
    std::ofstream(dir) << "not a folder";
    EXPECT_FALSE(PersistenceManager::Configuration().Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsConfiguration] Could not save configuration"));
}

TEST_F(SettingsStoreTest, QuittingFlushesTheSettings) {
    PersistenceManager::Configuration().SetInt("Language", 4);
    // No Save() is called here: the quit notification alone has to bring the value to the disk.
    // Reopening the store then makes sure the value is not merely read from memory.
    engine::Runtime::Get().NotifyQuit();
    PreferenceStore::Reset();
    ASSERT_TRUE(PreferenceStore::Open(dir.string()));
    EXPECT_EQ(PreferenceStore::GetInt("Language"), 4);
}

TEST_F(SettingsStoreTest, ManagerIsMadeOnFirstUseAndKeptAcrossLoads) {
    PersistenceManager* manager = PersistenceManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->name, "PersistenceManager");
    // Living in the persistent scene is what lets the manager outlast a scene load.
    EXPECT_EQ(manager->GetGameObject()->GetScene(), engine::Runtime::Get().PersistentScene());
    // Running frames gives the manager the chance to start, and it must not take itself for a
    // duplicate and warn.
    Frames(2);
    EXPECT_EQ(PersistenceManager::Instance(), manager);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(SettingsStoreTest, ManagerPlacedInASceneIsAdoptedAndADuplicateDestroysItself) {
    engine::GameObject* placed = engine::GameObject::Create("Managers");
    PersistenceManager* first = placed->AddComponent<PersistenceManager>();
    // Asked before any frame has run, Instance() has to find the placed component and must not
    // create another one. Its whole GameObject moves to the persistent scene.
    EXPECT_EQ(PersistenceManager::Instance(), first);
    EXPECT_EQ(placed->GetScene(), engine::Runtime::Get().PersistentScene());

    engine::GameObject* other = engine::GameObject::Create("More Managers");
    other->AddComponent<PersistenceManager>();
    // The duplicate removes itself while frames run, not at the moment it is added.
    Frames(2);
    EXPECT_EQ(log.Count("Multiple Persistence Managers in scene."), 1);
    EXPECT_EQ(other->GetComponent<PersistenceManager>(), nullptr);  // only the component goes
    EXPECT_NE(engine::GameObject::Find("More Managers"), nullptr);
    EXPECT_EQ(PersistenceManager::Instance(), first);
    EXPECT_NE(placed->GetComponent<PersistenceManager>(), nullptr);
}

TEST_F(SettingsStoreTest, ManagerThatStartsFirstBecomesTheInstance) {
    engine::GameObject* placed = engine::GameObject::Create("Managers");
    PersistenceManager* manager = placed->AddComponent<PersistenceManager>();
    Frames(1);
    // Checked before Instance() is called, because that call would adopt the manager too and hide
    // whether starting alone had moved it.
    EXPECT_EQ(placed->GetScene(), engine::Runtime::Get().PersistentScene());
    EXPECT_EQ(PersistenceManager::Instance(), manager);
    EXPECT_EQ(PersistenceManager::Configuration().Version(), "1.0");
}

}  // namespace
