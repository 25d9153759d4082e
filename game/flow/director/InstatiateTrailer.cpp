/*
 * Instantiates the configured trailer template unrotated when the scene wakes, leaving the credits
 * scene alone.
 */
#include "game/flow/director/InstatiateTrailer.h"

#include "engine/core/Logger.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"

void InstatiateTrailer::Awake() {
    if (SceneManager::IsCredits()) return;
    const engine::GameObject* prefab = TrailerPrefab.Get();
    // An unassigned template costs only a warning; the scene goes on without a trailer. The
    // credits return earlier and so never warn.
    if (!prefab) {
        engine::Logger::Warning("Missing TrailerPrefab");
        return;
    }
    engine::Instantiate(prefab, engine::Vector3(0, 0, 0), engine::Quaternion::Identity());
}

void InstatiateTrailer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InstatiateTrailer, Script>("InstatiateTrailer")
        .Field("TrailerPrefab", &InstatiateTrailer::TrailerPrefab);
}
