#pragma once

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class Tutorial;

// The level's tutorial queue: shows the queued tutorials one at a time (the front one is loaded and updated
// after every frame's updates), plays their voices on its own audio source and draws the front one's subtitle.
class TutorialManager : public Script {
public:
    enum class State : int { None = 0, ShowningTutorial = 1 };

    // The level's manager, or null. A manager under a challenge-mode root that is off for the current world kind
    // does not take the place, so a level may hold one manager per world kind.
    static TutorialManager* Instance() { return instance.Get(); }

    engine::Color textShadowColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    int buttonLayer = 0;
    // A bubble: its child "Model" carries the renderer whose material shows the picture as "_MainTex".
    engine::Ref<engine::GameObject> bubblePrefab;
    engine::Ref<engine::GameObject> introTutorial;
    bool tutorialsEnabled = true;
    float soundFadeTime = 0.5f;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.25f;
    engine::Vector3 offset = engine::Vector3(0.0f, 0.0f, 0.0f);
    engine::Vector3 targetScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    float soundStartTime = 0.0f;
    State TutorialState = State::None;

    void Queue(Tutorial* tutorial);
    Tutorial* Dequeue();
    Tutorial* Peek() const;
    bool HasTutorials() const { return !tutorials.empty(); }
    void StartIntroTutorial();
    // Empties the queue and silences the voice; a bubble on screen stays as it is.
    void StopAndSkipAll();
    // The level goes to PrePlay and the sleepwalker starts to spawn.
    static void StartPreplay();

    float SoundFadeTime() const { return soundFadeTime; }
    float FadeInTime() const { return fadeInTime; }
    float FadeOutTime() const { return fadeOutTime; }
    int ButtonLayer() const { return buttonLayer; }

    void Awake() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    // The front tutorial; tutorials whose object is gone are dropped on the way.
    Tutorial* Front();

    std::deque<engine::Ref<Tutorial>> tutorials;
    static inline engine::Ref<TutorialManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
