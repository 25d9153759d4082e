#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SaveTestSupport.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/NrbfReader.h"
#include "game/flow/saves/BinaryDataFormatter.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/saves/PlayerPrefsGameData.h"

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using Store = PlayerPrefsGameData<LevelCollection>;

constexpr const char* SLOT = "Autosave (default_user)";
constexpr const char* INDEX = "PlayerPrefsHeaders";

class SaveStoreTest : public savetest::StoreTest {
protected:
    Store& GameData() { return static_cast<Store&>(PersistenceManager::GameData()); }
    static std::string Text(const char* key) { return PreferenceStore::GetString(key, "<absent>"); }
};

TEST_F(SaveStoreTest, ProgressSurvivesARestartOfTheProgram) {
    LevelCollection fresh;
    EXPECT_FALSE(GameData().TryLoadAutoSave(fresh));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    LevelCollection progress = savetest::ModifiedCollection();
    ASSERT_TRUE(GameData().AutoSave(progress));
    EXPECT_TRUE(PreferenceStore::HasKey(SLOT));
    EXPECT_TRUE(PreferenceStore::HasKey(INDEX));
    ASSERT_TRUE(PreferenceStore::Save());

    Restart();
    LevelCollection loaded;
    ASSERT_TRUE(GameData().TryLoadAutoSave(loaded));
    savetest::ExpectSameCollection(progress, loaded);
    EXPECT_FALSE(loaded.GetLevel(0, 0)->Cutscene.has_value());
    // The HARD worlds share their level names with the normal worlds.
    EXPECT_EQ(loaded.GetLevel(2, 3)->Name, loaded.GetLevel(0, 3)->Name);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.AllTexts());
}

TEST_F(SaveStoreTest, AutoSaveKeepsOneHeaderForTheSlot) {
    LevelCollection collection = LevelCollection::Generate();
    ASSERT_TRUE(GameData().AutoSave(collection));
    collection.GetLevel(0, 0)->State = Level::LevelState::Complete;
    ASSERT_TRUE(GameData().AutoSave(collection));

    Restart();
    ASSERT_TRUE(GameData().LoadHeaders());
    ASSERT_EQ(GameData().Headers().size(), 1u);
    const SaveGameHeader& header = GameData().Headers()[0];
    EXPECT_EQ(header.Identifier, SLOT);
    EXPECT_EQ(header.Name, "game");
    EXPECT_EQ(header.GameName, "Ulorra");
    EXPECT_EQ(header.User, "default_user");
    EXPECT_EQ(header.Version, "1.0");
    EXPECT_EQ(header.Description, "");
    EXPECT_EQ(header.TimeCreated.kind, SaveGameHeader::DateTime::KIND_LOCAL);
    LevelCollection loaded;
    ASSERT_TRUE(GameData().TryLoadAutoSave(loaded));
    EXPECT_TRUE(loaded.GetLevel(0, 0)->IsComplete());
}

// Every way the slot can be unusable ends in a plain false, so the caller starts a fresh table.
TEST_F(SaveStoreTest, UnreadableSlotsLoadAsNothing) {
    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));
    const std::string good = Text(SLOT);
    std::string indexText = Text(INDEX);
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* logged;  // null: no error line at all
    };
    const Case cases[] = {
        {"index deleted", [] { PreferenceStore::DeleteKey(INDEX); }, nullptr},
        {"slot deleted", [] { PreferenceStore::DeleteKey(SLOT); }, nullptr},
        {"slot not Base64", [] { PreferenceStore::SetString(SLOT, "not *base64* at all"); }, "not valid Base64"},
        {"slot holds the index's stream", [&] { PreferenceStore::SetString(SLOT, indexText); },
         "does not hold the expected record"},
        {"slot holds a damaged stream", [] { PreferenceStore::SetString(SLOT, "AAEAAAD/////AQAAAAAAAAAM"); },
         "Could not deserialize LevelCollection"},
        {"slot is an int entry", [] { PreferenceStore::SetInt(SLOT, 7); }, "not a text entry"},
        {"index and slot damaged",
         [] {
             PreferenceStore::SetString(INDEX, "%%%");
             PreferenceStore::SetString(SLOT, "%%%");
         },
         "Could not read PlayerPrefsHeaders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore::SetString(SLOT, good);
        PreferenceStore::SetString(INDEX, indexText);
        c.damage();
        log.Clear();
        ASSERT_TRUE(GameData().Initialize() || c.logged);
        LevelCollection loaded = LevelCollection::Generate();
        EXPECT_FALSE(GameData().TryLoadAutoSave(loaded));
        EXPECT_TRUE(loaded.Worlds.empty());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << testing::PrintToString(log.AllTexts());
        } else {
            EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.AllTexts());
        }
        // The other type's stream is refused without the formatter's deserialise error.
        if (std::string(c.name) == "slot holds the index's stream") {
            EXPECT_FALSE(log.Contains("Could not deserialize"));
        }
    }
}

TEST_F(SaveStoreTest, HeaderOfAnotherVersionIsUsedWithAWarning) {
    SaveGameHeader header(SLOT, "game", "Ulorra", "default_user", "2.0", "");
    ASSERT_TRUE(GameData().SaveOverwrite(header, LevelCollection::Generate()));
    log.Clear();
    LevelCollection loaded;
    EXPECT_TRUE(GameData().TryLoadAutoSave(loaded));
    EXPECT_EQ(loaded.Worlds.size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PlayerPrefsGameData] " + header.ToString() + " has version 2.0"));
}

TEST_F(SaveStoreTest, GraphOverTheBufferFailsAndLeavesTheStoredSaveAlone) {
    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));
    const std::string slot = Text(SLOT);
    const std::string index = Text(INDEX);

    LevelCollection huge = LevelCollection::Generate();
    huge.GetLevel(0, 0)->Name.assign(Store::BUFFER_SIZE, 'x');
    log.Clear();
    EXPECT_FALSE(GameData().AutoSave(huge));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[BinaryDataFormatter] Could not serialize LevelCollection. Exception "
                                              "=\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsGameData] Encode fail"));
    EXPECT_EQ(Text(SLOT), slot);
    EXPECT_EQ(Text(INDEX), index);

    // A graph just inside the buffer still saves, and a later small save carries none of its bytes.
    LevelCollection large = LevelCollection::Generate();
    large.GetLevel(0, 0)->Name.assign(Store::BUFFER_SIZE - 20000, 'y');
    ASSERT_TRUE(GameData().AutoSave(large));
    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));
    EXPECT_EQ(Text(SLOT), slot);
}

// A save is reported as written only when the slot, its header in the index, and the disk all have it.
TEST_F(SaveStoreTest, SaveReportsFailureWhenTheIndexOrTheDiskIsNotWritten) {
    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));
    const std::string slot = Text(SLOT);
    const std::string index = Text(INDEX);

    LevelCollection progress = LevelCollection::Generate();
    progress.GetLevel(0, 0)->State = Level::LevelState::Complete;
    SaveGameHeader oversized(SLOT, "game", "Ulorra", "default_user", "1.0", std::string(Store::BUFFER_SIZE, 'd'));
    log.Clear();
    EXPECT_FALSE(GameData().SaveOverwrite(oversized, progress));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsGameData] Could not save headers"));
    EXPECT_EQ(Text(SLOT), slot);  // no slot without its header
    EXPECT_EQ(Text(INDEX), index);

    // A slot under the index's own key would destroy the index.
    EXPECT_FALSE(GameData().SaveOverwrite(SaveGameHeader(INDEX, "game", "Ulorra", "someone", "1.0", ""), progress));
    EXPECT_EQ(Text(INDEX), index);

    std::filesystem::remove_all(dir);
    std::ofstream(dir) << "a file where the folder was";
    log.Clear();
    EXPECT_FALSE(GameData().AutoSave(progress));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsGameData] Could not write Autosave (default_user) to disk"));
    std::filesystem::remove(dir);
}

// Before a fresh table replaces a slot that could not be used, the player's old text is kept aside once.
TEST_F(SaveStoreTest, UnreadableSlotIsKeptUnderABackupKeyBeforeItIsReplaced) {
    EXPECT_TRUE(GameData().BackupUnreadableAutoSave());  // nothing stored, nothing to keep
    EXPECT_FALSE(PreferenceStore::HasKey("Autosave (default_user).bak"));

    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));
    PreferenceStore::SetString(SLOT, "damaged text");
    LevelCollection loaded;
    ASSERT_FALSE(GameData().TryLoadAutoSave(loaded));
    log.Clear();
    EXPECT_TRUE(GameData().BackupUnreadableAutoSave());
    EXPECT_EQ(Text("Autosave (default_user).bak"), "damaged text");
    EXPECT_EQ(log.Count("kept under Autosave (default_user).bak"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsGameData] Autosave (default_user) could not be used"));

    // Asking again writes nothing new; the fresh save then replaces the slot and the backup stays.
    EXPECT_TRUE(GameData().BackupUnreadableAutoSave());
    EXPECT_EQ(log.Count("kept under"), 1);
    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));

    Restart();  // the backup reached the disk
    EXPECT_EQ(Text("Autosave (default_user).bak"), "damaged text");
    ASSERT_TRUE(GameData().TryLoadAutoSave(loaded));

    // A later, different unreadable text goes to the next key rather than over the first backup.
    PreferenceStore::SetString(SLOT, "damaged again");
    EXPECT_TRUE(GameData().BackupUnreadableAutoSave());
    EXPECT_EQ(Text("Autosave (default_user).bak"), "damaged text");
    EXPECT_EQ(Text("Autosave (default_user).bak2"), "damaged again");

    // However many there have been, every different text is kept.
    for (int n = 3; n <= 12; ++n) {
        PreferenceStore::SetString(SLOT, "damaged " + std::to_string(n));
        EXPECT_TRUE(GameData().BackupUnreadableAutoSave());
    }
    Restart();
    for (int n = 3; n <= 12; ++n) {
        EXPECT_EQ(Text(("Autosave (default_user).bak" + std::to_string(n)).c_str()), "damaged " + std::to_string(n));
    }
}

// The index only describes the slots; when it cannot be read, the auto-save is read by its own key, the damaged
// index text is kept and a new index is written, so the next start finds everything in order.
TEST_F(SaveStoreTest, ADamagedIndexDoesNotCostTheProgress) {
    LevelCollection progress = savetest::ModifiedCollection();
    ASSERT_TRUE(GameData().AutoSave(progress));
    const std::string slot = Text(SLOT);
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string kept;  // under "PlayerPrefsHeaders.bak" afterwards
    };
    const Case cases[] = {
        {"not Base64", [] { PreferenceStore::SetString(INDEX, "%%%"); }, "%%%"},
        {"the slot's stream", [&] { PreferenceStore::SetString(INDEX, slot); }, slot},
        {"an int entry", [] { PreferenceStore::SetInt(INDEX, 3); }, "<absent>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore::DeleteKey("PlayerPrefsHeaders.bak");
        c.damage();
        ASSERT_TRUE(PreferenceStore::Save());
        Restart();
        log.Clear();
        EXPECT_FALSE(GameData().Initialize());
        LevelCollection loaded;
        ASSERT_TRUE(GameData().TryLoadAutoSave(loaded)) << testing::PrintToString(log.AllTexts());
        savetest::ExpectSameCollection(progress, loaded);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[PlayerPrefsGameData] PlayerPrefsHeaders could not be read; "
                                                  "Autosave (default_user) was read by its key and the index rebuilt"));
        EXPECT_EQ(Text("PlayerPrefsHeaders.bak"), c.kept);

        Restart();  // the rebuilt index reached the disk
        log.Clear();
        ASSERT_TRUE(GameData().Initialize());
        ASSERT_EQ(GameData().Headers().size(), 1u);
        EXPECT_EQ(GameData().Headers()[0].Identifier, SLOT);
        EXPECT_EQ(GameData().Headers()[0].GameName, "Ulorra");
        ASSERT_TRUE(GameData().TryLoadAutoSave(loaded));
        savetest::ExpectSameCollection(progress, loaded);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.AllTexts());
        EXPECT_EQ(Text(SLOT), slot);
    }
}

// The stored text is the standard Base64 of a stream that starts with the format's header record.
TEST_F(SaveStoreTest, SlotHoldsBase64OfTheObjectStream) {
    ASSERT_TRUE(GameData().AutoSave(LevelCollection::Generate()));
    const std::string text = Text(SLOT);
    EXPECT_EQ(text.rfind("AAEAAAD/////AQAAAAAAAAA", 0), 0u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Base64::TryDecode(text, bytes));
    engine::NrbfGraph graph;
    std::string error;
    ASSERT_TRUE(engine::NrbfReader::Read(bytes, graph, error)) << error;
    EXPECT_EQ(graph.Root()->className, "LevelCollection");
    ASSERT_TRUE(engine::Base64::TryDecode(Text(INDEX), bytes));
    ASSERT_TRUE(engine::NrbfReader::Read(bytes, graph, error)) << error;
    ASSERT_TRUE(graph.Root()->IsArray());
    EXPECT_EQ(graph.Root()->elementType.className, "SaveGameHeader");
}

}  // namespace
