#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/textures/Texture.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/common/Script.h"
#include "game/flow/director/WorldState.h"

namespace engine {
class Renderer;
class TypeRegistry;
}  // namespace engine
class TutorialManager;

// One tutorial bubble: a picture for the current input device that grows at a target (on real time), follows it,
// lives for a while on game time while some objects flicker, plays a voice through the tutorial manager and shows
// a subtitle, then shrinks away and may move the level's state on.
class Tutorial : public Script {
public:
    enum class TutorialType : int { Controller = 0, Mouse = 1, Touch = 2 };
    static constexpr engine::EnumName<TutorialType> TUTORIAL_TYPE_NAMES[] = {
        {TutorialType::Controller, "Controller"}, {TutorialType::Mouse, "Mouse"}, {TutorialType::Touch, "Touch"}};

    engine::Ref<engine::GameObject> followTarget;
    std::vector<engine::Ref<engine::GameObject>> highlightTargets;
    int highlightDuration = 3;
    float highlightFlickerDuration = 0.3f;
    float highlightStrength = 1.0f;

    std::string subtitleName;
    std::string mouseSubtitleName;
    std::string controllerSubtitleName;
    std::string appleTVRemoteSubtitleName;
    std::string wiiUControllerSubtitleName;
    bool verticalCenterSubtitle = false;

    engine::Ref<engine::Texture> touchTexture;
    engine::Ref<engine::Texture> mouseTexture;
    engine::Ref<engine::Texture> controllerTexture;
    engine::Ref<engine::Texture> xboxControllerTexture;
    engine::Ref<engine::Texture> appleTVRemoteTexture;
    engine::Ref<engine::Texture> wiiUControllerTexture;
    engine::Ref<engine::AudioClip> soundClip;
    engine::Ref<engine::AudioClip> mouseSoundClip;
    engine::Ref<engine::AudioClip> controllerSoundClip;

    engine::Rect textLocation = engine::Rect(0.0f, -78.5f, 100.0f, 100.0f);
    std::vector<SleepwalkerState::State> hideWhenInTheseStates;
    bool changeStateWhenDone = false;
    WorldState::State stateWhenDone = WorldState::State::PrePlay;
    bool autoKill = true;
    int minLifeTime = 3;

    // Run-time state.
    float timer = -1.0f;
    float highlightTimer = -1.0f;
    bool killTutorial = false;
    float animationStart = 0.0f;
    float animationEnd = 0.0f;
    std::string subtitleText;
    std::string touchSubtitleText;
    std::string mouseSubtitleText;
    std::string controllerSubtitleText;
    std::string wiiUControllerSubtitleText;
    bool highlighting = false;
    bool isLoaded = false;
    bool unfolded = false;
    bool isActive = false;
    bool isHidden = false;
    engine::Ref<engine::GameObject> bubbleObject;

    // The device the pictures, voice and subtitle are for: Controller with a pad and no on-screen joystick,
    // otherwise Touch.
    static TutorialType CurrentType();

    // Makes the bubble (when there is a picture), starts the voice and the grow animation.
    void Load(TutorialManager* manager, engine::GameObject* bubblePrefab);
    // One frame of the front tutorial: grow, live, flicker, shrink, finish; the bubble follows its target.
    void UpdateTutorial();

    // The tutorial ends minLifeTime seconds from now.
    void Kill();
    void Kill(int killTime);
    // Ends it as soon as it has grown.
    void InstantKill();
    void KillSound();
    void KillSubtitles();
    void EnableSubtitles();
    void DisableSubtitles();

    void Start() override;

private:
    void Initialize();
    void SetFinished();
    void SetHighlight(bool on);
    void SetScale(float factor);
    void FollowTarget();
    // Share of an animation done, 1 for an animation without length.
    float AnimationProgress() const;

    struct Highlighted {
        engine::Ref<engine::Renderer> renderer;
        engine::Color original;
        bool saved = false;
    };
    std::map<int, std::vector<Highlighted>> renderers;  // by the target's instance id
    engine::Ref<TutorialManager> manager;
    engine::Ref<engine::AudioSource> managerAudioSource;
    bool initialized = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
