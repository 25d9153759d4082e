/*
 * Turns wheel, pad and two-finger input into the size held by OrtographicSize while the world
 * state is ShortPause, Playing or GameOver. Update reads the input, clamps the resulting size and
 * raises IsZooming, which CameraScript checks to decide whether its own fit to the board still
 * holds. Once input stops, a size outside the elastic range starts a spring-back through
 * SetInterpolate, and later Updates advance it to its target.
 */
#include "game/level/camera/CameraZoomPinch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/camera/OrtographicSize.h"
#include "game/ui/input/ControllerHandler.h"

namespace {

float RealTime() { return engine::Time::RealtimeSinceStartup(); }

float TouchDistance() {
    const engine::Vector2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
    return (a - b).Magnitude();
}

// A spring-back waits this long after a gesture began.
constexpr float SPRING_DELAY = 0.4f;
constexpr float PINCH_THRESHOLD = 0.1f;
constexpr float CONTROLLER_STEP = -0.2f;
constexpr float WHEEL_STEP = 2.0f;

}  // namespace

void CameraZoomPinch::Start() {
    pinching = false;
    rig = GameObject()->GetComponent<CameraScript>();
}

void CameraZoomPinch::SetInterpolate(float target) {
    interpolating = true;
    startInterpolate = RealTime();
    interpolateOrigin = OrtographicSize::GetValue();
    interpolateTarget = target;
}

// Multiplies the seconds since the gesture began by the change in size: 0.25 s with a change of
// 0.5 gives 0.125 and passes, 0.1 s with the same change gives 0.05 and does not.
bool CameraZoomPinch::IsPinch(float size) const {
    return (RealTime() - pinchInitiateTime) * std::fabs(size - pinchInitiateZoom) >= PINCH_THRESHOLD;
}

void CameraZoomPinch::Update() {
    using S = WorldState::State;
    const S state = WorldState::CurrentState;
    if (state == S::ShortPause || state == S::Playing || state == S::GameOver) {
        // A board larger than the usual range still shows whole at the widest zoom.
        const float fit = rig ? rig->FitSize() : 0.0f;
        // Without a rig the fit is 0 and the usual limits stand. With a fit of 10.5 the
        // spring-back limit rises from 9 to 10.5, while the hard limit stays at 12.
        const float widest = std::max(maxZoom, fit), elasticWidest = std::max(elasticZoomMax, fit);
        mWheelInput = engine::Input::GetAxis("Mouse ScrollWheel");
        controllerInput = ControllerHandler::GetRightTriggerAxis();
        // A later pad source counts only while the earlier ones read zero. Positive input makes
        // the size smaller, so the left trigger is negated to zoom out.
        if (controllerInput == 0.0f) controllerInput = -ControllerHandler::GetLeftTriggerAxis();
        if (controllerInput == 0.0f) controllerInput = -ControllerHandler::RightJoyVertical;
        const bool touch = engine::Input::TouchCount() >= 2;
        if (touch || mWheelInput != 0.0f || controllerInput != 0.0f) {
            const InputType type = mWheelInput != 0.0f       ? InputType::Wheel
                                   : controllerInput != 0.0f ? InputType::Controller
                                                             : InputType::Touch;
            previousOrthographicSize = OrtographicSize::GetValue();
            // Start time and size are taken once per gesture, because IsPinch and the touch
            // formula both measure from them.
            if (!pinching) {
                pinching = true;
                pinchInitiateTime = RealTime();
                pinchInitiateZoom = previousOrthographicSize;
            }
            // New input cancels a running spring-back, which would otherwise overwrite the new
            // size at the end of this Update.
            interpolating = false;
            if (!IsZooming) {
                IsZooming = true;
                if (type == InputType::Touch) previousDistance = TouchDistance();
            }
            float size = 0.0f;
            switch (type) {
                case InputType::Controller: size = previousOrthographicSize + controllerInput * CONTROLLER_STEP; break;
                case InputType::Wheel: size = previousOrthographicSize - WHEEL_STEP * mWheelInput; break;
                case InputType::Touch: {
                    const float distance = TouchDistance();
                    // Fingers that start 200 apart at size 6 and spread to 300 give 6 * 200 / 300
                    // = 4, a closer view. Touches on the same point give NAN, which the finite
                    // check below drops.
                    size = distance > 0.0f ? pinchInitiateZoom * previousDistance / distance : NAN;
                    break;
                }
            }
            if (std::isfinite(size)) {
                size = engine::Mathf::Clamp(size, minZoom, widest);
                if (type != InputType::Touch || IsPinch(size)) OrtographicSize::SetValue(size);
            }
        } else {
            pinching = false;
            const float size = OrtographicSize::GetValue();
            if (!interpolating && RealTime() - pinchInitiateTime > SPRING_DELAY) {
                if (size > elasticWidest) SetInterpolate(elasticWidest);
                else if (size < elasticZoomMin) SetInterpolate(elasticZoomMin);
            }
            IsZooming = false;
        }
    }
    // Stands outside the state check, so a spring-back already begun still finishes after the
    // world state changes.
    if (interpolating) {
        const float t = engine::Mathf::Clamp01((RealTime() - startInterpolate) / snapDuration);
        OrtographicSize::SetValue(::Interpolate::Get(interpolateOrigin, interpolateTarget, t, snapInterpolation));
        if (t >= 1.0f) interpolating = false;
    }
}

void CameraZoomPinch::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CameraZoomPinch, Script>("CameraZoomPinch")
        .Field("maxZoom", &CameraZoomPinch::maxZoom)
        .Field("minZoom", &CameraZoomPinch::minZoom)
        .Field("elasticZoomMax", &CameraZoomPinch::elasticZoomMax)
        .Field("elasticZoomMin", &CameraZoomPinch::elasticZoomMin)
        .Field("snapDuration", &CameraZoomPinch::snapDuration);
}
