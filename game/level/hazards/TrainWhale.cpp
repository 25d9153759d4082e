/*
 * Drives the older whale train as a state machine stepped in Update and switched by trigger
 * contacts. It leaves Idle when play begins, runs until a rail end hides it in Waiting, and runs
 * again once an event reports the sleepwalker on the rails. Meeting him switches it to Breaking,
 * and Done follows when the speed reaches zero. Sounds and whale clips are not played directly but
 * raised as events, apart from starting and stopping the cached Animation.
 */
#include "game/level/hazards/TrainWhale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/common/Log.h"
#include "game/flow/director/WorldState.h"

using engine::Vector3;

// The rail points and the container are looked up under the parent, beside this object. Without a
// parent they stay null, and the steps that use them are skipped.
void TrainWhale::Awake() {
    engine::Transform* parent = Transform()->Parent();
    if (parent) {
        cacheStartPosition = Extensions::GetChild(parent, "RailStartPoint");
        cacheEndPosition = Extensions::GetChild(parent, "RailEndPoint");
        cacheWhaleTransform = Extensions::GetChild(parent, "WhaleContainer");
    }
    if (cacheWhaleTransform && cacheStartPosition) cacheWhaleTransform->SetPosition(cacheStartPosition->Position());
    cachedWhaleAnimation = Extensions::GetComponentInChild<engine::Animation>(Transform(), "Train");
}

void TrainWhale::Start() { SetInvisible(); }

// Only records the request. Update reads the flag to leave Waiting, and OnTriggerEnter reads it to
// ignore the rail ends.
void TrainWhale::TrainEventHandler(engine::Object*, const WhaleActionEventArgs& args) {
    if (args.WhaleAction() == WhaleActionEventArgs::WhaleActionType::FireTrain) SleepwalkerOnrail = true;
    else engine::Logger::Warning("The whale Action was not recognized.");
}

// Changes neither state nor position; the caller sets those. Raising StopMoving here keeps a
// hidden train from being heard.
void TrainWhale::SetInvisible() {
    for (engine::Renderer* r : GameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    for (engine::Light* l : GameObject()->GetComponentsInChildren<engine::Light>(true)) l->SetEnabled(false);
    if (cachedWhaleAnimation) cachedWhaleAnimation->Stop();
    RaiseSound(PlayTrainSoundEventArgs::SoundType::StopMoving);
}

void TrainWhale::SetVisible() {
    if (cachedWhaleAnimation) cachedWhaleAnimation->Play();
    RaiseSound(PlayTrainSoundEventArgs::SoundType::StartMoving);
    // Renderers tagged "Crtl" are editing aids and stay hidden.
    for (engine::Renderer* r : GameObject()->GetComponentsInChildren<engine::Renderer>(true))
        if (r->GetGameObject()->tag != "Crtl") r->SetEnabled(true);
    for (engine::Light* l : GameObject()->GetComponentsInChildren<engine::Light>(true)) l->SetEnabled(true);
}

void TrainWhale::Update() {
    // The state changes before the switch below, so the train already moves in the frame in which
    // it appears.
    if (state == WhaleState::Idle && WorldState::CurrentState == WorldState::State::Playing) {
        SetVisible();
        state = WhaleState::Moving;
    }
    switch (state) {
        case WhaleState::Waiting:
            if (!SleepwalkerOnrail) break;
            SetVisible();
            if (repeatScheme == type::loop && cacheWhaleTransform && cacheStartPosition)
                cacheWhaleTransform->SetPositionAndRotation(cacheStartPosition->Position(),
                                                            cacheStartPosition->Rotation());
            state = WhaleState::Moving;
            break;
        case WhaleState::Moving:
            // Raised on every frame of the run, so a listener has to cope with the same request
            // repeated.
            RaiseAnimation(WhaleAnimationEventArgs::AnimationType::WhaleDrive);
            Move();
            break;
        case WhaleState::Breaking:
            RaiseAnimation(WhaleAnimationEventArgs::AnimationType::WhaleIdle);
            // The loss is per call and not scaled by frame time: from a speed of 10 with 0.5 lost
            // each frame, the train stands still on the twentieth. The clamp keeps a last step
            // larger than the remaining speed from driving it backwards.
            whaleSpeed = std::max(whaleSpeed - BreakAcceleration, 0.0f);
            if (whaleSpeed <= 0.0f) state = WhaleState::Done;
            Move();
            break;
        default: break;
    }
}

// The speed is in units per second: at 10, a frame of 0.02 seconds moves the train 0.2 along its
// forward. A Rigidbody, if present, is moved in place of the transform.
void TrainWhale::Move() {
    const Vector3 target = Transform()->Position() + Transform()->Forward() * whaleSpeed * engine::Time::DeltaTime();
    if (engine::Rigidbody* body = Rigidbody()) body->MovePosition(target);
    else Transform()->SetPosition(target);
}

void TrainWhale::OnTriggerEnter(engine::Collider* other) {
    // Contacts before play begins are ignored; otherwise a rail end touched while Idle would put
    // the train into Waiting and skip its first run.
    if (!other || state == WhaleState::Idle) return;
    const std::string& tag = other->GetGameObject()->tag;
    // Once the sleepwalker is on the rails the ends no longer count, so a train sent back to the
    // start is not hidden again by the marker there.
    if ((tag == "WhaleStart" || tag == "WhaleEnd") && !SleepwalkerOnrail) {
        SetInvisible();
        Transform()->SetPosition(other->GetTransform()->Position());
        if (repeatScheme == type::loop) state = WhaleState::Waiting;
        return;
    }
    // One hit is enough: further contacts while braking or at rest must not repeat the sound, the
    // animation and the death.
    if (tag != "Sleepwalker" || state == WhaleState::Breaking || state == WhaleState::Done) return;
    engine::Transform* root = other->GetTransform()->Root();
    rirEntityMovement = root->GetGameObject()->GetComponentInChildren<EntityMovement>();
    if (!rirEntityMovement) Log::Debug("rirEntityMovement was not found");
    state = WhaleState::Breaking;
    RaiseSound(PlayTrainSoundEventArgs::SoundType::Breaking);
    using A = PlayRirAnimationEventArgs::AnimationType;
    if (!PlayRirAnimation.Empty())
        PlayRirAnimation.Invoke(nullptr, PlayRirAnimationEventArgs(
                                             ComesFromTheLeft(root->Position()) ? A::TrainHitLeft : A::TrainHitRight));
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
}

// Both positions are compared in the rail system's own space, as points: the line runs along its x axis.
bool TrainWhale::ComesFromTheLeft(const Vector3& position) const {
    engine::Transform* rails = Transform()->Parent();
    // With nothing to compare against, the hit counts as coming from the left.
    if (!rails || !cacheStartPosition) return true;
    if (rirEntityMovement)
        Log::Debug("rirEntityMovement = " + rirEntityMovement->GameObject()->name +
                   ", cacheStartPosition=" + cacheStartPosition->GetGameObject()->name);
    // With the start at local x 50 and the sleepwalker at 10, the test 10 < 50 gives left; with
    // the start at -50 it gives right.
    return rails->InverseTransformPoint(position).x < rails->InverseTransformPoint(cacheStartPosition->Position()).x;
}

void TrainWhale::RaiseSound(PlayTrainSoundEventArgs::SoundType sound) {
    if (!TrainSoundEvent.Empty()) TrainSoundEvent.Invoke(this, PlayTrainSoundEventArgs(sound));
}

void TrainWhale::RaiseAnimation(WhaleAnimationEventArgs::AnimationType animation) {
    if (!TrainAimationEvent.Empty()) TrainAimationEvent.Invoke(this, WhaleAnimationEventArgs(animation));
}

void TrainWhale::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<WhaleState>("TrainWhale.WhaleState", WHALE_STATE_NAMES);
    registry.Enum<type>("TrainWhale.type", TYPE_NAMES);
    registry.Register<TrainWhale, Script>("TrainWhale")
        .Field("whaleSpeed", &TrainWhale::whaleSpeed)
        .Field("BreakAcceleration", &TrainWhale::BreakAcceleration)
        .Field("delay", &TrainWhale::delay)
        .Field("repeatScheme", &TrainWhale::repeatScheme);
}
