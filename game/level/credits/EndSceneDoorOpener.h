#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/common/Script.h"
#include "game/level/mechanisms/DoorOpener.h"
#include "game/ui/credits/ICreditsDoor.h"

namespace engine {
class TypeRegistry;
}

class KeyPickupEventArgs;

// The credits scene's exit door: always open (no keys; its block is taken away at the first frame). Rir walking in
// starts the Outro and the opening sound; once that sound has ended the bed music plays on the door's source and
// the scene's other sounds fade, whether or not he is still in the door. The credits roll waits for the music.
class EndSceneDoorOpener : public Script, public ICreditsDoor {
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

    bool FadesOutSounds() const override { return fadeOutSounds; }
    engine::AudioSource* Music() const override { return Audio(); }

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
