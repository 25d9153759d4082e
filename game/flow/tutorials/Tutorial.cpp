/*
 * Carries one tutorial bubble from loading to removal. TutorialManager calls Load and then
 * UpdateTutorial each frame while the tutorial is at the front of its queue. The flags give the
 * phase: growing (isLoaded, not yet isActive), living (isActive and unfolded) and shrinking
 * (isActive, no longer unfolded). Both fades share animationStart and animationEnd, so the shrink
 * sets them anew. The kill methods remove nothing themselves; they change values that a later
 * UpdateTutorial reads, and SetFinished does the clean-up.
 */
#include "game/flow/tutorials/Tutorial.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/localisation/SubtitleManager.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/ui/input/ControllerHandler.h"

namespace {

constexpr const char* MAIN_TEXTURE = "_MainTex";
constexpr const char* COLOR = "_Color";

// The lookup can yield a placeholder, so a text counts only when it is neither empty nor that
// placeholder.
bool Shown(const std::string& text) { return !text.empty() && text != LocalizationManager::UNAVAILABLE_TEXT; }

}  // namespace

Tutorial::TutorialType Tutorial::CurrentType() {
    return ControllerHandler::ControlMode == ControllerHandler::ControlType::Controller &&
                   !ControllerHandler::useVirtualJoystick
               ? TutorialType::Controller
               : TutorialType::Touch;
}

void Tutorial::Start() { Initialize(); }

// Called from both Start and Load, whichever comes first. A second pass would append the same
// renderers to the lists again, hence the guard.
void Tutorial::Initialize() {
    if (initialized) return;
    initialized = true;
    for (TutorialManager* candidate : engine::FindObjectsOfType<TutorialManager>()) {
        if (!candidate->GetGameObject()->ActiveInHierarchy()) continue;
        // Fallback for Load, used when the owner has no audio source of its own.
        managerAudioSource = candidate->Audio();
        break;
    }
    for (const engine::Ref<engine::GameObject>& target : highlightTargets) {
        if (!target) continue;
        std::vector<Highlighted>& list = renderers[target->GetInstanceID()];
        // The colour is a filler until SetHighlight stores the real one and sets the saved flag.
        for (engine::Renderer* renderer : target->GetComponentsInChildren<engine::Renderer>(true))
            list.push_back({renderer, engine::Color(), false});
    }
    touchSubtitleText = LocalizationManager::GetStringResource(subtitleName);
    mouseSubtitleText = LocalizationManager::GetStringResource(mouseSubtitleName);
    controllerSubtitleText = LocalizationManager::GetStringResource(controllerSubtitleName);
    wiiUControllerSubtitleText = LocalizationManager::GetStringResource(wiiUControllerSubtitleName);
}

void Tutorial::Load(TutorialManager* owner, engine::GameObject* bubblePrefab) {
    // A tutorial queued in the frame it was made has not had its first frame yet.
    Initialize();
    manager = owner;

    // The touch set is the base; controller content replaces parts of it below.
    std::string chosenText = touchSubtitleText;
    engine::Texture* picture = touchTexture.Get();
    engine::AudioClip* voice = soundClip.Get();
    if (CurrentType() == TutorialType::Controller) {
        // Picture and voice switch together: without a controller picture the touch voice stays
        // too. The subtitle is chosen separately by its own text.
        if (controllerTexture) {
            picture = controllerTexture.Get();
            voice = controllerSoundClip.Get();
        }
        if (Shown(controllerSubtitleText)) chosenText = controllerSubtitleText;
    }

    if (picture && bubblePrefab) {
        engine::GameObject* bubble = engine::Instantiate(bubblePrefab);
        bubbleObject = bubble;
        engine::Transform* transform = bubble->GetTransform();
        // Zero scale keeps the full-size bubble from showing before the grow animation sets its
        // size.
        transform->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        if (followTarget) transform->SetPosition(followTarget->GetTransform()->Position());
        if (engine::Camera* camera = engine::Camera::Main())
            transform->LookAt(transform->Position() - camera->GetTransform()->Forward());
        engine::Transform* model = transform->Find("Model");
        engine::Renderer* renderer = model ? model->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
        if (renderer && renderer->GetMaterial()) renderer->GetMaterial()->SetTexture(MAIN_TEXTURE, picture);
        // Without a bubble these times are left alone. On a first load both are 0, so
        // AnimationProgress gives 1 and the tutorial becomes active at its first update.
        animationStart = engine::Time::RealtimeSinceStartup();
        animationEnd = animationStart + (owner ? owner->fadeInTime : 0.0f);
    }
    if (Shown(chosenText)) subtitleText = chosenText;

    if (owner) {
        // The clip is replaced even by null, and Stop then keeps the previous tutorial's voice
        // from running on.
        if (engine::AudioSource* source = owner->Audio() ? owner->Audio() : managerAudioSource.Get()) {
            source->clip = voice;
            if (voice) source->Play();
            else source->Stop();
        }
        owner->soundStartTime = engine::Time::Now();
    }
    // Keeps the manager from loading again during the frames in which the bubble grows and
    // isActive is still false.
    isLoaded = true;
}

// The result is not clamped: from 10.0 to 10.5, time 10.25 gives 0.5 and time 11.0 gives 2.0.
// Callers clamp it for the scale and test for 1 or more to see the end.
float Tutorial::AnimationProgress() const {
    const float length = animationEnd - animationStart;
    // A fade time of 0 in the data would otherwise divide by zero and hold the queue for ever.
    if (length <= 0.0f) return 1.0f;
    return (engine::Time::RealtimeSinceStartup() - animationStart) / length;
}

void Tutorial::SetScale(float factor) {
    if (!bubbleObject || !manager) return;
    bubbleObject->GetTransform()->SetLocalScale(manager->targetScale * factor);
}

void Tutorial::UpdateTutorial() {
    const float now = engine::Time::Now();
    if (!isActive) {
        const float p = AnimationProgress();
        SetScale(engine::Mathf::Clamp01(p));
        if (p >= 1.0f) {
            unfolded = true;
            isActive = true;
        }
        // The timer value -1 means not started. Life counts from the frame the bubble is fully
        // grown, unless Kill has already set the timer.
        if (autoKill && unfolded && timer == -1.0f) timer = now;
    } else {
        // Covers tutorials without autoKill, whose highlighting also needs a start time.
        if (timer == -1.0f) timer = now;

        const SleepwalkerState::State state = SleepwalkerState::CurrentState;
        const bool hidden =
            std::find(hideWhenInTheseStates.begin(), hideWhenInTheseStates.end(), state) != hideWhenInTheseStates.end();
        // Renderers are touched only when the hidden state flips, not every frame.
        if (bubbleObject && hidden != isHidden) {
            for (engine::Renderer* renderer : bubbleObject->GetComponentsInChildren<engine::Renderer>(true))
                renderer->SetEnabled(!hidden);
        }
        isHidden = hidden;

        // With timer at 20 and minLifeTime 3, shrinking begins at the first frame at or after 23;
        // killTutorial skips that wait.
        if ((autoKill && now - timer >= static_cast<float>(minLifeTime)) || killTutorial) {
            // True only on the first shrinking frame. Setting the times again on later frames
            // would hold the progress at 0 and the bubble would not go away.
            if (unfolded) {
                animationStart = engine::Time::RealtimeSinceStartup();
                animationEnd = animationStart + (manager ? manager->fadeOutTime : 0.0f);
            }
            const float p = AnimationProgress();
            SetScale(1.0f - engine::Mathf::Clamp01(p));
            unfolded = false;
            if (p >= 1.0f) {
                SetFinished();
                // Leaves before the highlight code, which could light the targets again after
                // SetFinished has restored them.
                return;
            }
        }

        if (!highlightTargets.empty()) {
            // With a duration of 3 and a flicker of 0.3, the targets flip about every 0.3 seconds,
            // first on at about 0.3, until 3 seconds after the timer's start.
            if (now - timer < static_cast<float>(highlightDuration)) {
                if (highlightTimer == -1.0f) highlightTimer = now;
                if (now - highlightTimer >= highlightFlickerDuration) {
                    highlightTimer = now;
                    highlighting = !highlighting;
                    SetHighlight(highlighting);
                }
            } else if (highlighting) {
                // The last flip may have left the targets lit, so they are put back once when the
                // time is up.
                highlighting = false;
                SetHighlight(false);
            }
        }
    }
    FollowTarget();
}

void Tutorial::FollowTarget() {
    if (!bubbleObject || !followTarget || !manager) return;
    engine::Transform* bubble = bubbleObject->GetTransform();
    const engine::Vector3 o = manager->offset;
    // The offset runs along the bubble's own axes and is subtracted: an offset of (0, -1, 0) puts
    // the bubble one unit along its up axis from the target.
    bubble->SetPosition(followTarget->GetTransform()->Position() - bubble->Right() * o.x - bubble->Up() * o.y -
                        bubble->Forward() * o.z);
}

void Tutorial::SetHighlight(bool on) {
    for (auto& [id, list] : renderers) {
        for (Highlighted& entry : list) {
            engine::Renderer* renderer = entry.renderer.Get();
            // The renderer's own material, so objects sharing one do not flicker with it.
            engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
            if (!material || !material->HasProperty(COLOR)) continue;
            if (on) {
                // The colour is read at each switch-on, so switch-on and switch-off must
                // alternate; reading a lit colour would make it the original.
                entry.original = material->GetColor(COLOR);
                entry.saved = true;
                const float s = highlightStrength;
                // Strength is added to red, green and blue, and 1 to alpha: with strength 1, (0.2,
                // 0.4, 0.6, 1) sums to (1.2, 1.4, 1.6, 2).
                material->SetColor(COLOR, entry.original + engine::Color(s, s, s, 1.0f));
            } else if (entry.saved) {
                // Entries that were never lit have no stored colour and are skipped, so calling
                // this with nothing lit does no harm.
                material->SetColor(COLOR, entry.original);
            }
        }
    }
}

// Clearing both flags lets the manager load this tutorial again if it is queued again.
void Tutorial::SetFinished() {
    isActive = false;
    isLoaded = false;
    SubtitleManager::HideSubtitles();
    highlighting = false;
    SetHighlight(false);
    TutorialManager* owner = manager.Get();
    // The queue may have been emptied or moved on meanwhile, so only an entry that is this
    // tutorial is taken off.
    if (owner && owner->Peek() == this) owner->Dequeue();
    if (bubbleObject) engine::Object::Destroy(bubbleObject.Get());
    bubbleObject = nullptr;
    // Comes last, when the queue entry and the bubble are already dealt with.
    if (changeStateWhenDone) WorldState::SetState(stateWhenDone);
}

// Restarts the life timer and turns autoKill on, so a tutorial that would otherwise stay also
// ends.
void Tutorial::Kill() {
    timer = engine::Time::Now();
    autoKill = true;
}

// The time counts from the timer's start, not from this call: with timer at 10, Kill(5) at 12 ends
// the life at 15 if autoKill is on. Ignored before the tutorial is active.
void Tutorial::Kill(int killTime) {
    if (isActive) minLifeTime = killTime;
}

void Tutorial::InstantKill() {
    killTutorial = true;
    if (isActive) minLifeTime = 0;
}

// Affects later loads only; nothing here stops a voice that is already playing.
void Tutorial::KillSound() {
    soundClip = nullptr;
    mouseSoundClip = nullptr;
    controllerSoundClip = nullptr;
}

// The manager passes this text on every GUI pass, so clearing it takes effect at the next one;
// Load can fill it again.
void Tutorial::KillSubtitles() { subtitleText.clear(); }

void Tutorial::EnableSubtitles() {
    if (verticalCenterSubtitle) SubtitleManager::ShowCenterSubtitle(subtitleText);
    else SubtitleManager::ShowTopSubtitle(subtitleText);
}

void Tutorial::DisableSubtitles() { SubtitleManager::HideSubtitles(); }

// The cast picks the Kill without arguments, since the bare name is ambiguous between the two
// overloads.
void Tutorial::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<TutorialType>("Tutorial.TutorialType", TUTORIAL_TYPE_NAMES);
    registry.Register<Tutorial, Script>("Tutorial")
        .Field("followTarget", &Tutorial::followTarget)
        .Field("highlightTargets", &Tutorial::highlightTargets)
        .Field("highlightDuration", &Tutorial::highlightDuration)
        .Field("highlightFlickerDuration", &Tutorial::highlightFlickerDuration)
        .Field("highlightStrength", &Tutorial::highlightStrength)
        .Field("subtitleName", &Tutorial::subtitleName)
        .Field("mouseSubtitleName", &Tutorial::mouseSubtitleName)
        .Field("controllerSubtitleName", &Tutorial::controllerSubtitleName)
        .Field("appleTVRemoteSubtitleName", &Tutorial::appleTVRemoteSubtitleName)
        .Field("wiiUControllerSubtitleName", &Tutorial::wiiUControllerSubtitleName)
        .Field("verticalCenterSubtitle", &Tutorial::verticalCenterSubtitle)
        .Field("touchTexture", &Tutorial::touchTexture)
        .Field("mouseTexture", &Tutorial::mouseTexture)
        .Field("controllerTexture", &Tutorial::controllerTexture)
        .Field("xboxControllerTexture", &Tutorial::xboxControllerTexture)
        .Field("appleTVRemoteTexture", &Tutorial::appleTVRemoteTexture)
        .Field("wiiUControllerTexture", &Tutorial::wiiUControllerTexture)
        .Field("soundClip", &Tutorial::soundClip)
        .Field("mouseSoundClip", &Tutorial::mouseSoundClip)
        .Field("controllerSoundClip", &Tutorial::controllerSoundClip)
        .Field("textLocation", &Tutorial::textLocation)
        .Field("hideWhenInTheseStates", &Tutorial::hideWhenInTheseStates)
        .Field("changeStateWhenDone", &Tutorial::changeStateWhenDone)
        .Field("stateWhenDone", &Tutorial::stateWhenDone)
        .Field("autoKill", &Tutorial::autoKill)
        .Field("minLifeTime", &Tutorial::minLifeTime)
        .Method("Kill", static_cast<void (Tutorial::*)()>(&Tutorial::Kill))
        .Method("InstantKill", &Tutorial::InstantKill);
}
