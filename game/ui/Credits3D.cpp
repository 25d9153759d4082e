#include "game/ui/Credits3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WorldState.h"

void Credits3D::Awake() { FindSceneFader(); }

void Credits3D::FindSceneFader() {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    engine::Transform* fade = camera ? camera->GetTransform()->Find(SCENE_FADE_NAME) : nullptr;
    sceneFader = fade ? fade->GetGameObject()->GetComponent<SceneFader>() : nullptr;
}

void Credits3D::GoBack() {
    // A pause taken in the credits (Escape also pauses there) halves the listener volume; nothing would restore
    // it once the scene is gone, so leaving ends the pause first.
    TimeManager::SetMenuPause(false);
    if (!sceneFader) FindSceneFader();
    if (sceneFader) {
        sceneFader->time = SceneFader::TimeType::Real;
        sceneFader->load = SceneFader::Load::MainMenu;
    } else {
        engine::Logger::Warning("Credits3D: no SceneFader under the main camera's child \"SceneFade\".");
    }
    WorldState::SetState(WorldState::State::FadeOut);
    fading = true;
}
