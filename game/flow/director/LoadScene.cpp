/*
 * Start turns the delay into a deadline in game time; the first Update at or past it requests the
 * scene and disables the component, which ends the polling.
 */
#include "game/flow/director/LoadScene.h"

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

void LoadScene::Start() { loadTime = engine::Time::Now() + delay; }

void LoadScene::Update() {
    if (engine::Time::Now() < loadTime) return;
    engine::Scenes::Load(scene, engine::LoadSceneMode::Single);
    SetEnabled(false);
}

void LoadScene::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LoadScene, Behaviour>("LoadScene")
        .Field("scene", &LoadScene::scene)
        .Field("delay", &LoadScene::delay);
}
