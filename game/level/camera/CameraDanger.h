#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture.h"
#include "game/characters/route/DangerChangedEventArgs.h"
#include "game/flow/director/WorldState.h"

namespace engine {
class TypeRegistry;
}

class GlobalLight;
class SleepwalkerFootprints;

// On the level's main camera: dresses the backdrop eye for the world and the time of day, and while the
// sleepwalker's predicted route ends in danger turns the lights and the backdrop toward danger (through the
// light rig) and plays a suspense loop whose volume grows as the danger comes closer.
class CameraDanger : public engine::Behaviour {
public:
    enum class CameraDayCycle : int { Day = 0, Night = 1 };
    static constexpr engine::EnumName<CameraDayCycle> CAMERA_DAY_CYCLE_NAMES[] = {{CameraDayCycle::Day, "Day"},
                                                                                  {CameraDayCycle::Night, "Night"}};

    static constexpr float SUSPENSE_VOLUME = 0.12f;
    static constexpr const char* EYE = "Eye";
    static constexpr const char* BACKDROP = "bg_eye_open";
    static constexpr const char* BACKDROP_CUBE = "Cube";
    static constexpr const char* SLEEPWALKER = "Sleepwalker";

    CameraDayCycle timeOfDay = CameraDayCycle::Day;
    // Backdrops in pairs, normal then danger; the W2 pairs for the odd worlds.
    engine::Ref<engine::Texture> dayNormal, dayDanger, nightNormal, nightDanger;
    engine::Ref<engine::Texture> W2DayNormal, W2DayDanger, W2NightNormal, W2NightDanger;
    engine::Ref<engine::Texture> eyeW1Day, eyeW1Night, eyeW2Day, eyeW2Night;
    engine::Ref<engine::AudioSource> suspenseSource;
    engine::Ref<engine::AudioClip> suspense;
    engine::Ref<engine::AudioClip> suspenceStop;
    float transitionBetweenShift = 1.0f;

    // Run-time state.
    engine::Ref<GlobalLight> globalLight;
    engine::Ref<SleepwalkerFootprints> sleepwalkerFootprints;
    // The backdrop's own material instance, shared with the light rig and the portals' backgrounds.
    engine::Ref<engine::Material> backgroundEye;
    WorldState::SubState previousWorldSubState = WorldState::SubState::None;
    float endTime = 0.0f;
    float lastTime = 0.0f;
    bool finishNonDestruction = false;

    // Which of eyeW1Day, eyeW1Night, eyeW2Day, eyeW2Night a world shows at that time of day.
    static int EyeTextureIndex(CameraDayCycle timeOfDay, int world);
    // What a world shows at this view's time of day: the eye, and the backdrop with its danger picture.
    struct Dressing {
        engine::Texture* eye;
        engine::Texture* backdrop;
        engine::Texture* backdropDanger;
    };
    Dressing DressingFor(int world) const;
    // Worlds 1 and 3 show the second set of backdrops.
    static bool UsesSecondWorldBackdrop(int world) { return world == 1 || world == 3; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnDangerChanged(engine::Object* sender, const DangerChangedEventArgs& args);

private:
    bool wasFalling = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
