/*
 * Waits until a set time has passed or a key goes down, then looks up the fader below the main
 * camera and forces its fade-out. Once the time is up the lookup and call repeat each frame, which
 * is harmless because the fader acts on the first forced call alone.
 */
#include "game/flow/LevelTimedChanger.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/SceneFader.h"
#include "game/flow/WorldState.h"

void LevelTimedChanger::Start() {
    camera1 = engine::GameObject::FindWithTag("MainCamera");
    WorldState::ResetAllStates();
    // With time 10 and a start at 3 s, the change is due at 13 s.
    changeAt = engine::Time::Now() + time;
    startTime = engine::Time::Now();
}

void LevelTimedChanger::Update() {
    if (engine::Time::Now() < changeAt && !engine::Input::AnyKeyDown()) return;
    engine::GameObject* camera = camera1.Get();
    engine::Transform* child = camera ? camera->GetTransform()->Find(FADER_CHILD) : nullptr;
    SceneFader* fader = child ? child->GetGameObject()->GetComponent<SceneFader>() : nullptr;
    if (!fader) {
        if (!warnedMissingFader) engine::Logger::Warning("Missing SceneFader");
        // The search goes on in later frames, but the warning is logged once.
        warnedMissingFader = true;
        return;
    }
    fader->ForceFadeOut();
}

void LevelTimedChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LevelTimedChanger, Script>("LevelTimedChanger")
        .Field("time", &LevelTimedChanger::time)
        .Field("lightIntensityEnd", &LevelTimedChanger::lightIntensityEnd);
}
