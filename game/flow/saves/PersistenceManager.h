#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/saves/GameData.h"
#include "game/flow/settings/Configuration.h"

namespace engine {
class TypeRegistry;
}

// Owns the run's settings store and save store. Made on the first settings or save access (or taken over from a
// scene) and kept across scene loads for the rest of the run.
class PersistenceManager : public engine::Behaviour {
public:
    static constexpr const char* GAME_NAME = "Ulorra";

    // The manager: the live one, else the first found in the open scenes, else a new object "PersistenceManager".
    static PersistenceManager* Instance();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    // The settings store; its Initialize runs on the first access after each set-up.
    static ::Configuration& Configuration();
    // The save store of the level collection; its Initialize runs on the first access after each set-up.
    static ::GameData<LevelCollection>& GameData();

    void Start() override;
    void OnApplicationQuit() override;

private:
    void SetUp();

    std::unique_ptr<::Configuration> configuration;
    std::unique_ptr<::GameData<LevelCollection>> gameData;

    static inline engine::Ref<PersistenceManager> instance;
    static inline bool configurationInitialized = false;
    static inline bool gameDataInitialized = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
