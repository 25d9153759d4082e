/*
 * Turns the footprints' danger events into a light state and a world sub-state, and plays suspense
 * audio to match. Start chooses the textures for the current world and subscribes to
 * DangerChanged; OnDangerChanged writes the sub-state, and Update compares it with the value of
 * the frame before to raise the loop with the progress or fade it out once danger ends. The start
 * of a fall replaces the loop with a single stop clip on the same source. OnDestroy removes the
 * subscription.
 */
#include "game/level/camera/CameraDanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/SceneManager.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/scenery/SceneLookup.h"

using engine::Mathf;
using SubState = WorldState::SubState;

namespace {

// With no director or no level the answer is 0, which selects the W1 eye and the first set of
// backdrops.
int CurrentWorld() {
    SceneManager* director = SceneManager::Existing();
    const ::Level* level = director ? director->CurrentLevel() : nullptr;
    return level ? level->WorldID : 0;
}

// Passes a null transform through as null, so the result of a lookup can be handed in unchecked.
engine::Renderer* RendererAt(engine::Transform* t) {
    return t ? t->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

int CameraDanger::EyeTextureIndex(CameraDayCycle time, int world) {
    // Tested against 0 so that a remainder of -1 cannot lead outside the four textures.
    const int odd = world % 2 != 0 ? 1 : 0;
    // Day is 0 and Night 1, so world 3 at night gives 1 + 2 = 3, and world 2 by day gives 0.
    return static_cast<int>(time) + odd * 2;
}

CameraDanger::Dressing CameraDanger::DressingFor(int world) const {
    // The order must match the numbering of EyeTextureIndex: day before night, even worlds before
    // odd ones.
    engine::Texture* eyes[] = {eyeW1Day.Get(), eyeW1Night.Get(), eyeW2Day.Get(), eyeW2Night.Get()};
    const bool night = timeOfDay == CameraDayCycle::Night;
    Dressing d{eyes[EyeTextureIndex(timeOfDay, world)], nullptr, nullptr};
    // The backdrop follows its own rule and not the eye's parity: world 5 takes a W2 eye but a
    // backdrop from the first set.
    if (UsesSecondWorldBackdrop(world)) {
        d.backdrop = night ? W2NightNormal.Get() : W2DayNormal.Get();
        d.backdropDanger = night ? W2NightDanger.Get() : W2DayDanger.Get();
    } else {
        d.backdrop = night ? nightNormal.Get() : dayNormal.Get();
        d.backdropDanger = night ? nightDanger.Get() : dayDanger.Get();
    }
    return d;
}

void CameraDanger::Start() {
    globalLight = engine::FindObjectOfType<GlobalLight>();
    const Dressing dressing = DressingFor(CurrentWorld());

    engine::Transform* root = GetTransform();
    if (engine::Renderer* eye = RendererAt(SceneLookup::FindSelfOrDescendant(root, EYE)))
        eye->GetMaterial()->SetMainTexture(dressing.eye);
    if (engine::Transform* backdrop = SceneLookup::FindSelfOrDescendant(root, BACKDROP)) {
        if (engine::Renderer* cube = RendererAt(backdrop->Find(BACKDROP_CUBE))) {
            // The light rig fades between the two through the material's alpha.
            backgroundEye = cube->GetMaterial();
            backgroundEye->SetTexture("_MainTex", dressing.backdrop);
            backgroundEye->SetTexture("_SecTex", dressing.backdropDanger);
        }
    }

    if (auto* footprints = SceneLookup::FindOn<SleepwalkerFootprints>(SLEEPWALKER)) {
        // Kept for OnDestroy, which must unsubscribe from this same object, and for Update, which
        // reads its Progress.
        sleepwalkerFootprints = footprints;
        footprints->DangerChanged.Subscribe({this, &CameraDanger::OnDangerChanged});
    }
    // Starting from the current value keeps the first Update from taking an earlier change of
    // sub-state for a new one.
    previousWorldSubState = WorldState::CurrentSubState;
}

void CameraDanger::OnDestroy() {
    // The handler is given as the same pair of object and method that Start subscribed.
    if (SleepwalkerFootprints* footprints = sleepwalkerFootprints.Get())
        footprints->DangerChanged.Unsubscribe({this, &CameraDanger::OnDangerChanged});
}

void CameraDanger::OnDangerChanged(engine::Object*, const DangerChangedEventArgs& args) {
    GlobalLight* light = globalLight.Get();
    if (args.InDanger) {
        if (light) {
            light->SetState(GlobalLight::LightState::Danger);
            light->SetStateProgression(args.Progress);
        }
        WorldState::SetSubState(SubState::OnTheWayToDestruction);
    } else {
        if (light) light->SetState(GlobalLight::LightState::Normal);
        // The end of danger sets None whatever the sub-state was, and the next Update sees that
        // change and begins the fade.
        WorldState::SetSubState(SubState::None);
    }
}

void CameraDanger::Update() {
    const float now = engine::Time::Now();
    const SubState current = WorldState::CurrentSubState;
    engine::AudioSource* source = suspenseSource.Get();

    // Every change of sub-state opens a new window: a change at 10 s with a transition of 1 s sets
    // endTime to 11.
    if (current != previousWorldSubState) endTime = now + transitionBetweenShift;

    const bool dangerEnded = previousWorldSubState == SubState::OnTheWayToDestruction && current == SubState::None;
    // dangerEnded holds only in the frame of the change, so finishNonDestruction carries the fade
    // through the frames after it.
    if (dangerEnded || finishNonDestruction) {
        finishNonDestruction = true;
        if (now <= endTime) {
            // The window's start is worked back from endTime: with endTime 11 and a transition of
            // 1, time 10.25 gives p = 0.25 and a volume of 0.09. A transition of zero or less
            // counts as complete instead of dividing by it.
            const float p = transitionBetweenShift > 0.0f
                                ? (now - (endTime - transitionBetweenShift)) / transitionBetweenShift
                                : 1.0f;
            if (source) source->volume = Mathf::Lerp(SUSPENSE_VOLUME, 0.0f, p);
        } else {
            // The last frame of the fade may fall short of its end; finish it so no loop is left murmuring.
            if (source) source->volume = 0.0f;
            finishNonDestruction = false;
        }
    }

    // Placed after the fade, so if danger returns before the fade is over, the volume set here is
    // the one that holds for an enabled source.
    if (current == SubState::OnTheWayToDestruction) {
        const float progress = sleepwalkerFootprints ? sleepwalkerFootprints->Progress : 0.0f;
        if (GlobalLight* light = globalLight.Get()) light->SetStateProgression(progress);
        if (source && source->Enabled()) {
            // The loop starts only on an idle source, so a stop clip that is still sounding plays
            // to its end first.
            if (!source->IsPlaying()) {
                source->clip = suspense;
                source->loop = true;
                source->Play();
            }
            // The volume follows the progress up to the cap: 0.5 gives 0.06.
            source->volume = Mathf::Lerp(0.0f, SUSPENSE_VOLUME, progress);
        }
    }

    // The stop sting plays once as Rir starts to fall, not again in every frame of the fall.
    const bool falling = SleepwalkerState::CurrentState == SleepwalkerState::State::Falling;
    if (falling && !wasFalling && source && source->Enabled()) {
        source->Stop();
        // The suspense loop left looping switched on for this shared source; without this the stop
        // clip would repeat.
        source->loop = false;
        source->clip = suspenceStop;
        source->Play();
    }
    wasFalling = falling;

    // Stored only after the comparisons above, which need the value of the frame before.
    previousWorldSubState = current;
    lastTime = now;
}

void CameraDanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<CameraDayCycle>("CameraDanger.CameraDayCycle", CAMERA_DAY_CYCLE_NAMES);
    // The fields registered here are the settings; the run-time state is filled by Start and
    // Update.
    registry.Register<CameraDanger, Behaviour>("CameraDanger")
        .Field("timeOfDay", &CameraDanger::timeOfDay)
        .Field("dayNormal", &CameraDanger::dayNormal)
        .Field("dayDanger", &CameraDanger::dayDanger)
        .Field("nightNormal", &CameraDanger::nightNormal)
        .Field("nightDanger", &CameraDanger::nightDanger)
        .Field("W2DayNormal", &CameraDanger::W2DayNormal)
        .Field("W2DayDanger", &CameraDanger::W2DayDanger)
        .Field("W2NightNormal", &CameraDanger::W2NightNormal)
        .Field("W2NightDanger", &CameraDanger::W2NightDanger)
        .Field("eyeW1Day", &CameraDanger::eyeW1Day)
        .Field("eyeW1Night", &CameraDanger::eyeW1Night)
        .Field("eyeW2Day", &CameraDanger::eyeW2Day)
        .Field("eyeW2Night", &CameraDanger::eyeW2Night)
        .Field("suspenseSource", &CameraDanger::suspenseSource)
        .Field("suspense", &CameraDanger::suspense)
        .Field("suspenceStop", &CameraDanger::suspenceStop)
        .Field("transitionBetweenShift", &CameraDanger::transitionBetweenShift);
}
