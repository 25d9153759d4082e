/*
 * Builds the game's scenes in code and drives the scene director through them for the flow tests.
 * Setup registers the types, fills a scene source with one builder per scene name and installs it
 * together with a handler that records finished loads. The helpers then start in the menu, enter a
 * level or run frames until a wanted scene has settled.
 */
#include "game/flow/FlowFixture.h"

#include "engine/rendering/frame/Camera.h"

namespace flowtest {

bool FlowSceneSource::Find(const std::string& name, std::string& path, int& buildIndex) {
    // A broken name is reported as found, so the load gets past the lookup and fails only in
    // Prepare, which checks the same set.
    if (broken.count(name)) {
        path = name;
        buildIndex = -1;
        return true;
    }
    return CodeSceneSource::Find(name, path, buildIndex);
}

std::shared_ptr<void> FlowSceneSource::Prepare(const std::string& name, std::string& error) {
    if (broken.count(name)) {
        error = "damaged scene file";
        return nullptr;
    }
    return CodeSceneSource::Prepare(name, error);
}

std::vector<std::string> AllLevelNames() {
    std::vector<std::string> names;
    const LevelCollection table = LevelCollection::Generate();
    for (const Level& level : table.GetLevels()) names.push_back(level.Name);
    return names;
}

void FlowTest::SetUp() {
    GameTest::SetUp();
    AudioManager::active = true;
    RegisterGameTypes(engine::TypeRegistry::Get());
    source = std::make_shared<FlowSceneSource>();
    for (const char* name : {"Initialize", "SplashScreen", "MainMenu", "End Scene", "ChooseUser", "CutScene01",
                             "CutScene02", "CutScene03", "CutScene04", "CutScene05"})
        source->scenes[name] = [](engine::Scene&) {};
    // The builders run at load time and read the fixture's fields then, so a test can change
    // levelFaderLoad or loadDelay after setup and before the load.
    for (const std::string& name : AllLevelNames())
        source->scenes[name] = [this](engine::Scene& scene) { BuildLevel(scene); };
    source->scenes["Load"] = [this](engine::Scene& scene) {
        engine::GameObject* o = testsupport::BuildObject(scene, "Loading");
        o->AddComponent<LoadNextLevel>()->delayForSeconds = loadDelay;
        o->AddComponent<ProgressBar>();
    };
    InstallScenes();
}

void FlowTest::InstallScenes() {
    engine::Scenes::SetSource(source);
    engine::Scenes::SceneLoaded().Subscribe(engine::Delegate<engine::Scene*, engine::LoadSceneMode>::Callable(
        [this](engine::Scene* scene, engine::LoadSceneMode) { visited.push_back(scene->Name()); }, this));
}

// The recorded scene names are not cleared, so entries from the earlier run stay in front of the
// new ones.
void FlowTest::NewRun() {
    engine::Runtime::Create();
    InstallScenes();
}

void FlowTest::BuildLevel(engine::Scene& scene) {
    engine::GameObject* camera = testsupport::BuildObject(scene, "Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    engine::GameObject* fade = testsupport::BuildObject(scene, "SceneFade", camera);
    SceneFader* fader = fade->AddComponent<SceneFader>();
    fader->load = levelFaderLoad;
    testsupport::BuildObject(scene, "HardOnly")->AddComponent<ChallengeMode>()->enabledInMode =
        ChallengeMode::Difficulty::Hard;
    testsupport::BuildObject(scene, "NormalOnly")->AddComponent<ChallengeMode>()->enabledInMode =
        ChallengeMode::Difficulty::Normal;
}

bool FlowTest::RunUntilScene(const std::string& name, testsupport::FrameSpan limit) {
    return testsupport::RunUntil(
        [&] {
            // The director may not exist yet, and then the scene name alone decides. With a
            // director, the name can match while the change is still running, so its flag must
            // have dropped too.
            SceneManager* director = SceneManager::Existing();
            return ActiveName() == name && (!director || !director->IsSceneChanging);
        },
        limit);
}

SceneManager* FlowTest::StartInMenu() {
    engine::Runtime::Get().LoadSceneNow("MainMenu");
    EXPECT_EQ(ActiveName(), "MainMenu");
    SceneManager* director = SceneManager::Instance();
    // Drops the menu's own load, so a test sees only what follows.
    visited.clear();
    return director;
}

// A failed ASSERT returns from this helper only and the calling test goes on, so a caller that
// depends on the level should check for a fatal failure. On success the visited list is emptied,
// which removes the scenes passed on the way in.
void FlowTest::EnterLevel(SceneManager* director, int worldID, int levelID) {
    Level* level = director->GetLevel(worldID, levelID);
    ASSERT_NE(level, nullptr);
    director->LoadLevel(level, true);
    ASSERT_TRUE(RunUntilScene(level->Name)) << ActiveName();
    ASSERT_EQ(director->CurrentLevel(), level);
    visited.clear();
}

}  // namespace flowtest
