#pragma once

#include "engine/registry/EnumNames.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/materials/Material.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The level's light rig: four directional lights below this object, the global shader value "_GlobalLight" and
// the backdrop eye's danger overlay (its material's alpha), faded together between three moods. Normal is the
// level as built; Danger (while the predicted route ends in danger) raises the overlay and the danger light as
// the danger comes closer; Night (the level won) puts every light out.
class GlobalLight : public Script {
public:
    enum class LightState : int { Normal = 0, Danger = 1, Night = 2 };
    static constexpr engine::EnumName<LightState> LIGHT_STATE_NAMES[] = {
        {LightState::Normal, "Normal"}, {LightState::Danger, "Danger"}, {LightState::Night, "Night"}};

    static constexpr const char* PRIMARY_LIGHT = "Directional light 1";
    static constexpr const char* SECONDARY_LIGHT = "Directional light 2";
    static constexpr const char* TERTIARY_LIGHT = "Directional light 3";
    static constexpr const char* DANGER_LIGHT = "Danger Light";
    static constexpr const char* BACKGROUND_PATH = "Background/bg_eye_open/Cube";
    static constexpr const char* GLOBAL_LIGHT_PROPERTY = "_GlobalLight";
    static constexpr float DANGER_LIGHT_TARGET = 0.7f;

    LightState State() const { return state; }
    // Any other mood than the current one starts a fade to it.
    void SetState(LightState value);
    float StateProgression() const { return stateProgression; }
    // Limited to 0..1.
    void SetStateProgression(float value);

    float normalSpeed = 0.5f;
    float dangerSpeed = 0.5f;
    float nightSpeed = 0.5f;
    float nightLightValue = 1.0f;
    float dangerLightValue = 1.0f;  // kept for the scenes that set it; no mood uses it

    // Run-time state, readable for the views and tests.
    LightState state = LightState::Normal;
    float stateProgression = 1.0f;
    bool dirty = false;
    float dangerTransition = 0.0f;
    float dangerTransitionTarget = 0.0f;
    float light = 1.0f;
    float lightDefault = 1.0f;
    float lightTarget = 1.0f;
    float speed = 0.5f;
    int globalLightID = 0;

    // One light of the rig: what it is now, what it started at, where the mood takes it and how fast.
    struct RigLight {
        engine::Ref<engine::Light> light;
        float intensity = 0.0f;
        float defaultIntensity = 0.0f;
        float targetIntensity = 0.0f;
        float speedFactor = 0.0f;
    };
    RigLight primary, secondary, tertiery, danger;
    engine::Ref<engine::Material> background;

    void Start() override;
    void Update() override;

private:
    void FadeStep(float deltaTime);
    void Publish();
    bool StillFading() const;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
