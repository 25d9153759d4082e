/*
 * Moves the first child away from its place when the scene starts and eases it back during play.
 * Start records both ends of the path, and Update lets a frame through only after checking the
 * world state, the camera and the delay, in that order. Once the easing reaches its end, the
 * interpolating flag drops and later updates leave the child alone.
 */
#include "game/level/scenery/ObjectSpawner.h"

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/CameraScript.h"

void ObjectSpawner::Start() {
    engine::Transform* own = Transform();
    if (own->ChildCount() == 0) {
        // Nothing to drop in, so nothing to wait for.
        engine::Logger::Warning("ObjectSpawner on \"" + GameObject()->name + "\" has no object to drop in.");
        interpolating = false;
        return;
    }
    appleTransform = own->GetChild(0);
    // The place set in the scene has to be read before the object is moved, as it is where the
    // fall ends.
    endPosition = appleTransform->Position();
    newStartPosition = endPosition + offset;
    appleTransform->SetPosition(newStartPosition);
    touchingGround = false;
    if (engine::Camera* main = engine::Camera::Main())
        cameraScript = main->GetGameObject()->GetComponent<CameraScript>();
}

bool ObjectSpawner::CameraSettled() const {
    // A scene without the camera rig has no intro zoom to wait for.
    if (!cameraScript) return true;
    return cameraScript->DoneZooming;
}

void ObjectSpawner::Update() {
    using State = WorldState::State;
    const State state = WorldState::CurrentState;
    if (state != State::PrePlay && state != State::ShortPause && state != State::Playing) return;
    engine::Transform* apple = appleTransform.Get();
    if (!interpolating || !apple || !CameraSettled()) return;

    const float now = engine::Time::Now();
    // The clock starts at the first frame that passes the checks above, so the delay counts from
    // the camera settling and not from the scene's start. The easing below takes its own start
    // time in the same way, after the delay.
    if (!delayStarted) {
        delayStarted = true;
        startDelay = now;
    }
    if (now - startDelay < delay) return;
    if (!interpolationStarted) {
        interpolationStarted = true;
        startInterpolate = now;
    }
    // A duration of zero or less goes straight to the end, which also avoids a division by zero.
    // With 0.1 s, a frame 0.05 s after the start gives 0.5.
    const float t = easeDuration > 0.0f ? engine::Mathf::Clamp01((now - startInterpolate) / easeDuration) : 1.0f;
    apple->SetPosition(Interpolate::Get(newStartPosition, endPosition, t, interpolation));
    // Has to run before the flag is cleared, so that the last eased position still gets its check.
    TouchSound();
    if (t >= 1.0f) interpolating = false;
}

void ObjectSpawner::TouchSound() {
    const bool touching = (appleTransform->Position() - endPosition).SqrMagnitude() < TOUCH_SQUARED_DISTANCE;
    // Sounds on the change from away to near, so an object at rest stays silent. A bounce that
    // carries it 0.5 units or more away (0.25 squared) and back sounds again.
    if (touching && !touchingGround)
        if (engine::AudioSource* source = Audio()) source->Play();
    touchingGround = touching;
}

void ObjectSpawner::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ObjectSpawner, Script>("ObjectSpawner")
        .Field("offset", &ObjectSpawner::offset)
        .Field("interpolation", &ObjectSpawner::interpolation)
        .Field("easeDuration", &ObjectSpawner::easeDuration)
        .Field("delay", &ObjectSpawner::delay)
        .Field("interpolating", &ObjectSpawner::interpolating);
}
