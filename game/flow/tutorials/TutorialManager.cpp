/*
 * Holds the queue of tutorials and drives its front entry. LateUpdate loads the front and advances
 * it, and OnGUI draws its subtitle once it is active. A tutorial takes itself off the queue when
 * it finishes, so the next one is loaded a frame later. The static instance is set in Awake and
 * gives other scripts their way to Queue.
 */
#include "game/flow/tutorials/TutorialManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/ChallengeMode.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/ui/layout/GUIScaleUtility.h"

void TutorialManager::Awake() {
    engine::Transform* root = Transform();
    while (root && root->Parent()) root = root->Parent();
    // The mode is looked up on the topmost parent only; a root without one does not keep the
    // manager from registering.
    const ChallengeMode* mode = root ? root->GetGameObject()->GetComponent<ChallengeMode>() : nullptr;
    if (mode && !mode->CheckEnabled()) return;
    instance = this;
}

void TutorialManager::OnDestroy() {
    // Another manager may hold the place by now, so only the own entry is cleared.
    if (instance.Get() == this) instance = nullptr;
}

// Requests made while tutorials are disabled are dropped, not kept for later. Duplicates are not
// filtered out.
void TutorialManager::Queue(Tutorial* tutorial) {
    if (tutorialsEnabled && tutorial) tutorials.emplace_back(tutorial);
}

Tutorial* TutorialManager::Dequeue() {
    Tutorial* front = Front();
    if (front) tutorials.pop_front();
    return front;
}

// Unlike Front, this drops nothing, so it can return null while the queue still has entries.
Tutorial* TutorialManager::Peek() const { return tutorials.empty() ? nullptr : tutorials.front().Get(); }

Tutorial* TutorialManager::Front() {
    while (!tutorials.empty() && !tutorials.front()) tutorials.pop_front();
    return tutorials.empty() ? nullptr : tutorials.front().Get();
}

void TutorialManager::StartIntroTutorial() {
    if (!introTutorial) return;
    if (Tutorial* intro = introTutorial->GetComponent<Tutorial>()) Queue(intro);
}

void TutorialManager::StopAndSkipAll() {
    tutorials.clear();
    if (engine::AudioSource* source = Audio()) source->Stop();
}

void TutorialManager::StartPreplay() {
    WorldState::SetState(WorldState::State::PrePlay);
    SleepwalkerState::SetState(SleepwalkerState::State::Spawning);
}

void TutorialManager::LateUpdate() {
    if (!tutorialsEnabled) return;
    Tutorial* front = Front();
    if (!front) return;
    // Both flags are tested: a growing tutorial is loaded but not active, and loading it again
    // would make a second bubble.
    if (!front->isLoaded && !front->isActive) front->Load(this, bubblePrefab.Get());
    // May end the tutorial and dequeue it, so front need not be the queue's first entry
    // afterwards.
    front->UpdateTutorial();
}

void TutorialManager::OnGUI() {
    if (!tutorialsEnabled) return;
    Tutorial* front = Peek();
    // Subtitles wait until the bubble has grown, since isActive is set only then.
    if (!front || !front->isActive) return;
    GUIScaleUtility::Update();
    front->EnableSubtitles();
}

void TutorialManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TutorialManager, Script>("TutorialManager")
        .Field("textShadowColor", &TutorialManager::textShadowColor)
        .Field("buttonLayer", &TutorialManager::buttonLayer)
        .Field("bubblePrefab", &TutorialManager::bubblePrefab)
        .Field("introTutorial", &TutorialManager::introTutorial)
        .Field("tutorialsEnabled", &TutorialManager::tutorialsEnabled)
        .Field("soundFadeTime", &TutorialManager::soundFadeTime)
        .Field("fadeInTime", &TutorialManager::fadeInTime)
        .Field("fadeOutTime", &TutorialManager::fadeOutTime)
        .Field("offset", &TutorialManager::offset)
        .Field("targetScale", &TutorialManager::targetScale)
        .Method("StartIntroTutorial", &TutorialManager::StartIntroTutorial)
        .Method("StopAndSkipAll", &TutorialManager::StopAndSkipAll);
}
