#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "game/flow/director/LevelCollection.h"
#include "support/EngineFixture.h"

namespace savetest {

// A fresh runtime and a preference store in its own temporary folder.
class StoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/ulorra-save-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_TRUE(engine::PreferenceStore::Open(dir.string()));
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::PreferenceStore::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // What a second start of the program sees: a new runtime and the store read back from its folder.
    void Restart() {
        engine::Runtime::Shutdown();
        engine::PreferenceStore::Reset();
        engine::Runtime::Create();
        ASSERT_TRUE(engine::PreferenceStore::Open(dir.string()));
    }

    std::filesystem::path dir;
};

// Field by field, since levels compare equal by place alone.
inline void ExpectSameCollection(const LevelCollection& expected, const LevelCollection& actual) {
    ASSERT_EQ(expected.Worlds.size(), actual.Worlds.size());
    for (size_t w = 0; w < expected.Worlds.size(); ++w) {
        const World& a = expected.Worlds[w];
        const World& b = actual.Worlds[w];
        SCOPED_TRACE("world " + std::to_string(w));
        EXPECT_EQ(a.ID, b.ID);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Locked, b.Locked);
        EXPECT_EQ(a.Completed, b.Completed);
        EXPECT_EQ(a.Hard, b.Hard);
        EXPECT_EQ(a.EndWithcredits, b.EndWithcredits);
        ASSERT_EQ(a.Levels.size(), b.Levels.size());
        for (size_t l = 0; l < a.Levels.size(); ++l) {
            const Level& x = a.Levels[l];
            const Level& y = b.Levels[l];
            SCOPED_TRACE("level " + std::to_string(l));
            EXPECT_EQ(x.State, y.State);
            EXPECT_EQ(x.ID, y.ID);
            EXPECT_EQ(x.WorldID, y.WorldID);
            EXPECT_EQ(x.Name, y.Name);
            EXPECT_EQ(x.Cutscene, y.Cutscene);
            EXPECT_EQ(x.ShowLoadingScreen, y.ShowLoadingScreen);
        }
    }
}

// The full table with progress in every world and every kind of value changed somewhere.
inline LevelCollection ModifiedCollection() {
    LevelCollection collection = LevelCollection::Generate();
    for (Level& level : collection.Worlds[0].Levels) level.State = Level::LevelState::Complete;
    for (Level& level : collection.Worlds[1].Levels) level.State = Level::LevelState::Complete;
    collection.GetLevel(2, 0)->State = Level::LevelState::Complete;
    collection.Update();
    collection.GetLevel(3, 5)->State = Level::LevelState::Complete;
    collection.GetLevel(3, 7)->ShowLoadingScreen = true;
    collection.GetLevel(1, 2)->Cutscene = "CutScene05";
    collection.GetLevel(0, 0)->Cutscene.reset();
    collection.GetLevel(2, 14)->Name = "Name with \xc3\xbc and \"quotes\"";
    collection.Worlds[3].Name = "";
    return collection;
}

}  // namespace savetest
