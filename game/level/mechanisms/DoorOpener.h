#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class KeyPickupEventArgs;

class PlayDoorAnimationEventArgs {
public:
    enum class AnimationType : int { Open = 0 };
    explicit PlayDoorAnimationEventArgs(AnimationType aniToPlay) : aniToPlay(aniToPlay) {}
    AnimationType AniToPlay() const { return aniToPlay; }
    AnimationType aniToPlay;
};

// The level's exit door. The sleepwalker walking into it, with every key collected, ends the level (Outro); while
// he stays in it the bed music plays and the level's other sounds fade. In HARD levels it is shut (a solid block
// in its frame) while keys are left.
class DoorOpener : public Script {
public:
    static constexpr float SOUND_FADE_PER_FRAME = 0.01f;

    engine::EventHandler<PlayDoorAnimationEventArgs> PlayAnimation;
    engine::Ref<engine::AudioClip> bedMusic;
    std::vector<std::string> soundsNotToFade;
    bool open = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnDestroy() override;

    // The door against the keys left: shut with its block while any are left (HARD levels show the closed model).
    void CheckKeys();
    void KeyCountChanged(engine::Object* sender, const KeyPickupEventArgs& args);

    // The renderers below one of the door's models, inactive ones too; none without the model. (The credits
    // scene's door shares these.)
    static std::vector<engine::Ref<engine::Renderer>> RenderersBelow(engine::Transform* model);
    // One frame of the level's sounds fading out: each but the door's own, those without a clip and those named in
    // `soundsNotToFade` loses SOUND_FADE_PER_FRAME of volume and is switched off at silence.
    static void FadeLevelSounds(const std::vector<engine::Ref<engine::AudioSource>>& sources,
                                const engine::AudioSource* own, const std::vector<std::string>& soundsNotToFade);

private:
    void ShowOpen(bool shown);
    // Losing or GameOver: the door lets nobody out.
    static bool LevelIsLost();

    engine::Ref<engine::BoxCollider> doorCollider;
    bool audioSourcesFound = false;
    bool fadeOutSounds = false;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::vector<engine::Ref<engine::Renderer>> doorClosed;
    std::vector<engine::Ref<engine::Renderer>> doorOpen;
    engine::Ref<engine::GameObject> solid;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Transform> modelClosed;
    bool hard = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
