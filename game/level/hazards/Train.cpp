/*
 * Runs a train along the straight line from RailStartPoint to RailEndPoint. Start finds the line,
 * begins the first run and subscribes to the rails and light triggers; FixedUpdate then advances
 * the train until it passes the end, where it is hidden. RailsEntered brings it back, even in
 * mid-run, placed so that it needs hitDelay seconds to reach the sleepwalker. A hit changes steady
 * travel into braking for good. Update only fades the running loop, following the running and
 * braking flags.
 */
#include "game/level/hazards/Train.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/director/WorldState.h"
#include "game/level/hazards/LightRirCollider.h"
#include "game/level/hazards/RailRirCollider.h"

using engine::Vector3;

namespace {
using RailsHandler = engine::Delegate<engine::Object*, const RailsEnteredEventArgs&>;
using SoundHandler = engine::Delegate<engine::Object*, const PlayTrainSoundEventArgs&>;
constexpr float SMALLEST_POSITIVE = 1.401298e-45f;
}  // namespace

// The event is static, so handlers left from an earlier level would stay in it. Whoever listens
// must subscribe after this has run.
void Train::Awake() { PlaySleepwalkerAnimation.Clear(); }

void Train::Start() {
    engine::Transform* root = Transform()->Root();
    startPoint = Extensions::GetChild(root, "RailStartPoint");
    endPoint = Extensions::GetChild(root, "RailEndPoint");
    engine::Transform* railsObject = Extensions::GetChild(root, "RailRirCollider");
    rails = railsObject ? railsObject->GetGameObject()->GetComponent<RailRirCollider>() : nullptr;
    if (!startPoint || !endPoint) {
        // A rail line without its ends cannot be run: the train stays where it is.
        engine::Logger::Warning("Train " + GameObject()->name + ": rail system " + root->GetGameObject()->name +
                                " lacks RailStartPoint or RailEndPoint.");
        // ready is set only further down; movement, restarts and hits all test it, so none of them
        // reaches a missing end point.
        return;
    }
    if (rails) rails->RailsEntered.Subscribe(RailsHandler(this, &Train::ExecuteTrain));
    else
        engine::Logger::Warning("Train " + GameObject()->name + ": no RailRirCollider in " +
                                root->GetGameObject()->name + ".");

    direction = (endPoint->Position() - startPoint->Position()).Normalized();
    renderers.clear();
    for (engine::Renderer* r : GameObject()->GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);

    braking = false;
    // Holds back movement only: during the wait the train is already visible and its loop fades
    // in, since StartTrain sets running at once.
    delayUntil = engine::Time::Now() + presentationDelay;
    ready = true;
    StartTrain(startPoint->Position());
    // Has to be read before the first Update, which overwrites the source's volume. It is the
    // level the loop fades in to.
    if (trainAudioSource) trainAudioStartVolume = trainAudioSource->volume;

    for (LightRirCollider* light : GameObject()->GetComponentsInChildren<LightRirCollider>(true)) {
        light->TrainSoundEvent.Subscribe(SoundHandler(this, &Train::TrainSound));
        lights.emplace_back(light);
    }
}

void Train::OnDestroy() {
    if (rails) rails->RailsEntered.Unsubscribe(RailsHandler(this, &Train::ExecuteTrain));
    for (auto& light : lights)
        if (light) light->TrainSoundEvent.Unsubscribe(SoundHandler(this, &Train::TrainSound));
}

void Train::StartTrain(const Vector3& position) {
    PlaceAt(position);
    SetRenderersEnabled(true);
    // With an infinite last distance the first step of a run cannot be taken for passing the end.
    lastDistance = std::numeric_limits<float>::infinity();
    running = true;
    RaiseWhaleAnimation(WhaleAnimationEventArgs::AnimationType::WhaleDrive);
}

void Train::StopTrain() {
    running = false;
    SetRenderersEnabled(false);
    // Puts the train exactly on the end point, taking back what the last step overshot.
    PlaceAt(endPoint->Position());
    RaiseWhaleAnimation(WhaleAnimationEventArgs::AnimationType::WhaleIdle);
}

void Train::FixedUpdate() {
    if (!ready) return;
    // Both test braking, with opposite sense, so at most one of them moves the train in a step.
    Brake();
    MoveTrain();
}

void Train::MoveTrain() {
    if (!running || braking || engine::Time::Now() < delayUntil) return;
    MoveBy(direction * speed * engine::Time::DeltaTime());
    // The train has passed the end once its distance to it no longer shrinks.
    const float distance = (Transform()->Position() - endPoint->Position()).SqrMagnitude();
    // Steps of 0.3 from 0.5 before the end give squares of 0.25, 0.04, 0.01 and, beyond it, 0.16:
    // the last one is larger, and the train stops.
    if (distance >= lastDistance) StopTrain();
    lastDistance = distance;
}

void Train::Brake() {
    if (!braking) return;
    // Speed falls with the distance covered since the hit, not with time. At speed 20 and a brake
    // length of 10, the train still does 10 after 5 units and 0 from 10 units on.
    const float t = engine::Mathf::Clamp01((Transform()->Position() - brakeOrigin).Magnitude() / brakeLength);
    brakingSpeed = engine::Mathf::Lerp(speed, 0.0f, t);
    // Also false for a speed that is not a number (a brake length of 0).
    if (brakingSpeed > SMALLEST_POSITIVE) MoveBy(direction * brakingSpeed * engine::Time::DeltaTime());
}

// A kinematic body is moved within the step, so what it passes through on the way meets it; without a body the
// transform is moved.
void Train::MoveBy(const Vector3& offset) {
    if (engine::Rigidbody* body = Rigidbody()) body->MovePosition(body->Position() + offset);
    else Transform()->SetPosition(Transform()->Position() + offset);
}

// A jump, not a move: a move already asked of the body in this step must not carry it on past the point.
void Train::PlaceAt(const Vector3& position) {
    if (engine::Rigidbody* body = Rigidbody()) body->SetPosition(position);
    Transform()->SetPosition(position);
}

void Train::Update() {
    // The running loop fades out once the train has stopped or brakes after a hit.
    const bool sounding = running && !braking;
    // The fade speeds are volume per second: at 0.5, a silent loop needs two seconds to reach a
    // volume of 1.
    trainVolume = sounding ? engine::Mathf::MoveTowards(trainVolume, trainAudioStartVolume,
                                                        fadeinSpeed * engine::Time::DeltaTime())
                           : engine::Mathf::MoveTowards(trainVolume, 0.0f, fadeoutSpeed * engine::Time::DeltaTime());
    if (trainAudioSource) trainAudioSource->volume = trainVolume;
}

Vector3 Train::RestartPosition(const Vector3& position) const {
    const Vector3 s = startPoint->Position();
    const Vector3 e = endPoint->Position();
    const float ex = e.x - s.x, ez = e.z - s.z;
    const float lengthSquare = ex * ex + ez * ez;
    // Projects the position onto the line as a share of its length, held within the two ends. Ends
    // that coincide in x and z give 0 instead of a division by zero.
    const float t = lengthSquare > 0.0f
                        ? engine::Mathf::Clamp01(((position.x - s.x) * ex + (position.z - s.z) * ez) / lengthSquare)
                        : 0.0f;
    // On a line from x = 0 to 100, a touch at x = 30 gives t = 0.3. With speed 20 and a hitDelay
    // of 2 the train is set back 40, to x = -10, which may lie before the start, and is at 30 two
    // seconds later.
    const Vector3 back = direction * speed * hitDelay;
    return {s.x + ex * t - back.x, s.y - back.y, s.z + ez * t - back.z};
}

void Train::ExecuteTrain(engine::Object*, const RailsEnteredEventArgs& args) {
    // A train still running is moved as well, but one that has hit stays where it brakes. The
    // presentation delay is not started again.
    if (!ready || !args.Collider || hit) return;
    StartTrain(RestartPosition(args.Collider->GetTransform()->Position()));
}

void Train::TrainSound(engine::Object*, const PlayTrainSoundEventArgs& args) {
    using Sound = PlayTrainSoundEventArgs::SoundType;
    // Requests for StartMoving and StopMoving make no sound here.
    if (args.SoundToPlay() == Sound::Whistling && whistleSoundSource) whistleSoundSource->Play();
    else if (args.SoundToPlay() == Sound::Breaking && brakeSoundSource) brakeSoundSource->Play();
}

void Train::HitSleepwalker(engine::Collider* other) {
    // Only the first contact is the hit: the sleepwalker has several colliders, and braking starts once.
    if (!other || hit || !ready) return;
    engine::Transform* root = other->GetTransform()->Root();
    EntityMovement* walker = root->GetGameObject()->GetComponentInChildren<EntityMovement>();
    if (!walker) return;  // not the sleepwalker: the notifier's filter let something else through
    // Set before any event or state change, so a call coming back in from one of them returns at
    // once.
    hit = true;
    if (!PlaySleepwalkerAnimation.Empty()) {
        // His walking direction, as the stop's side: blocks and gloves turn it, not the object he is built on.
        const float angle = RailRirCollider::SignedAngle(walker->MoveDirection(),
                                                         Transform()->Position() - walker->Transform()->Position());
        using A = PlayRirAnimationEventArgs::AnimationType;
        PlaySleepwalkerAnimation.Invoke(this,
                                        PlayRirAnimationEventArgs(angle < 0.0f ? A::TrainHitRight : A::TrainHitLeft));
    }
    SleepwalkerState::SetState(SleepwalkerState::State::Dead);
    WorldState::SetState(WorldState::State::GameOver);
    braking = true;
    // Brake measures its distance from here. running stays true, so it is braking that ends the
    // steady travel and fades the loop.
    brakeOrigin = Transform()->Position();
    RaiseWhaleAnimation(WhaleAnimationEventArgs::AnimationType::WhaleIdle);
}

void Train::SetRenderersEnabled(bool enabled) {
    for (auto& r : renderers)
        if (r) r->SetEnabled(enabled);
}

void Train::RaiseWhaleAnimation(WhaleAnimationEventArgs::AnimationType type) {
    if (!PlayWhaleAnimation.Empty()) PlayWhaleAnimation.Invoke(this, WhaleAnimationEventArgs(type));
}

void Train::ResetStatics() { PlaySleepwalkerAnimation.Clear(); }

void Train::RegisterType(engine::TypeRegistry& registry) {
    // The tuning values and sound sources are registered as fields; the rails, end points, lights
    // and renderers are looked up in Start instead.
    registry.Register<Train, Script>("Train")
        .Field("brakeSoundSource", &Train::brakeSoundSource)
        .Field("whistleSoundSource", &Train::whistleSoundSource)
        .Field("trainAudioSource", &Train::trainAudioSource)
        .Field("fadeinSpeed", &Train::fadeinSpeed)
        .Field("fadeoutSpeed", &Train::fadeoutSpeed)
        .Field("presentationDelay", &Train::presentationDelay)
        .Field("hitDelay", &Train::hitDelay)
        .Field("speed", &Train::speed)
        .Field("brakeLength", &Train::brakeLength)
        .Method("HitSleepwalker", &Train::HitSleepwalker);
}
