/*
 * Builds the settings store and the save store together in SetUp and hands them out by reference.
 * Instance or Start registers the manager, and the static accessors then initialize each store on
 * its first use. The two flags are static while the stores belong to the manager, so SetUp clears
 * the flags whenever it makes new stores.
 */
#include "game/flow/saves/PersistenceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/saves/BinaryDataFormatter.h"
#include "game/flow/saves/PlayerPrefsGameData.h"
#include "game/flow/settings/PlayerPrefsConfiguration.h"

PersistenceManager* PersistenceManager::Instance() {
    if (PersistenceManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    PersistenceManager* manager = engine::FindObjectOfType<PersistenceManager>();
    if (!manager) manager = engine::GameObject::Create("PersistenceManager")->AddComponent<PersistenceManager>();
    instance = manager;
    manager->SetUp();
    return manager;
}

::Configuration& PersistenceManager::Configuration() {
    PersistenceManager* manager = Instance();
    if (!configurationInitialized) {
        // Set before the call, so an access made during Initialize gets the store instead of
        // starting it again, and a failed attempt is not repeated on later accesses.
        configurationInitialized = true;
        manager->configuration->Initialize();
    }
    return *manager->configuration;
}

::GameData<LevelCollection>& PersistenceManager::GameData() {
    PersistenceManager* manager = Instance();
    if (!gameDataInitialized) {
        gameDataInitialized = true;
        manager->gameData->Initialize();
    }
    return *manager->gameData;
}

void PersistenceManager::Start() {
    // Covers a scene manager that starts before anyone calls Instance. One that Instance has
    // registered skips both branches and keeps its stores.
    if (!instance || instance->IsDestroyRequested()) {
        instance = this;
        SetUp();
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple Persistence Managers in scene.");
        engine::Object::Destroy(this);
    }
}

void PersistenceManager::OnApplicationQuit() {
    // A duplicate awaiting destruction must not save, and one that never ran SetUp has no
    // configuration.
    if (instance.Get() == this && configuration) configuration->Save();
}

void PersistenceManager::SetUp() {
    engine::DontDestroyOnLoad(this);
    configurationInitialized = false;
    gameDataInitialized = false;
    // Assigning here destroys any earlier stores, so references from Configuration or GameData
    // must not be kept across a set-up.
    configuration = std::make_unique<PlayerPrefsConfiguration>(std::make_unique<BinaryDataFormatter>());
    gameData =
        std::make_unique<PlayerPrefsGameData<LevelCollection>>(GAME_NAME, std::make_unique<BinaryDataFormatter>());
}

void PersistenceManager::ResetStatics() {
    instance = nullptr;
    configurationInitialized = false;
    gameDataInitialized = false;
}

void PersistenceManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PersistenceManager, Behaviour>("PersistenceManager");
}
