#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/common/Script.h"
#include "game/level/mechanisms/DoorAnimationHandler.h"
#include "game/level/mechanisms/DoorOpener.h"

namespace engine {
class TypeRegistry;
}

class KeyPickupEventArgs;

// The credits scene's exit door: always open (no keys; its block is taken away at the first frame). Rir walking in
// starts the Outro and the opening sound; once that sound has ended the bed music plays on the door's source and
// the scene's other sounds fade, whether or not he is still in the door. The credits roll waits for the music.
class EndSceneDoorOpener : public Script {
public:
    engine::EventHandler<PlayDoorAnimationEventArgs> PlayAnimation;
    engine::Ref<engine::AudioClip> bedMusic;
    std::vector<std::string> soundsNotToFade;
    bool open = false;
    bool fadeOutSounds = false;
    bool playBedMusic = false;

    void CheckKeys();
    void KeyPickUp(engine::Object* /*sender*/, const KeyPickupEventArgs& /*args*/) { CheckKeys(); }
    void CheckDoor() {}

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<engine::BoxCollider> doorCollider;
    bool audioSourcesFound = false;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::vector<engine::Ref<engine::Renderer>> doorClosed;
    std::vector<engine::Ref<engine::Renderer>> doorOpen;
    engine::Ref<engine::GameObject> solid;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Transform> modelClosed;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

// The credits door's opening clip: the level door's handler, listening to the credits door.
class EndSceneDoorAnimationHandler : public DoorAnimationHandler {
public:
    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};

// The credits scene's night once Rir passes the door (Outro): over `secondsToFullSleep` the spotlight brightens,
// the night sky and the light beam come in, the ambient light darkens and the two directional lights go out.
class EndSceneWinCamera : public engine::Behaviour {
public:
    float secondsToFullSleep = 2.0f;
    engine::Color ambientEnd{19.0f / 255.0f, 19.0f / 255.0f, 19.0f / 255.0f, 1.0f};
    float spotlightIntensityStart = 1.0f;
    float spotlightIntensityEnd = 6.0f;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Renderer> nightSkyPlane;
    engine::Ref<engine::Light> spotlight;
    engine::Ref<engine::Renderer> lightbeam;
    engine::Ref<engine::Light> primaryLight;
    engine::Ref<engine::Light> secondaryLight;
    float primaryLightIntensityStart = 0.0f;
    float secondarylightIntensityStart = 0.0f;
    engine::Color ambientStart;
    engine::Color nightSkyPlaneStart;
    engine::Color nightSkyPlaneEnd;
    engine::Color lightbeamStart;
    engine::Color lightbeamEnd;
    float endTime = 0.0f;
    bool blendDone = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
