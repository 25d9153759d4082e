/*
 * Zooms in to targetZoom, then moves the camera from node to node with an eased step. Start places
 * it on the first node and picks the first leg; Update finishes the zoom before it moves, and runs
 * i from 0 to 1 on each leg. The static showRoundTrip is shared by all instances, so one finished
 * or skipped flight makes the next instance only set the zoom and stop.
 */
#include "game/level/camera/AutomaticCameraIntroMove.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/OrtographicSize.h"

void AutomaticCameraIntroMove::SetDone(bool value) {
    done = value;
    // Passing false does not raise showRoundTrip again; ResetStatics does that.
    if (done) showRoundTrip = false;
}

float AutomaticCameraIntroMove::Sigmoid(float t) { return 1.0f / (1.0f + std::pow(E, -t)); }

float AutomaticCameraIntroMove::SigmoidLerp(float from, float to, float t) {
    // At t = 0 and 1 the sigmoid gives only about 0.0025 and 0.9975, so the ends are returned
    // exactly and a leg finishes on its node.
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    return from + (to - from) * Sigmoid(-6.0f + 12.0f * t);
}

void AutomaticCameraIntroMove::Start() {
    if (!node) return;
    startPosition = node->Transform()->Position();
    Transform()->SetPosition(startPosition);
    // A path of a single node counts as a finished flight, which clears showRoundTrip as well.
    if (!node->nextNode) {
        SetDone(true);
        endPosition = startPosition;
    } else {
        node = node->nextNode;
        endPosition = node->Transform()->Position();
    }
    i = 0.0f;
}

void AutomaticCameraIntroMove::Update() {
    if (done) return;
    // The states are compared by number: one above Intro ends the flight, with the zoom set at
    // once and the camera left where it is.
    if (!showRoundTrip || static_cast<int>(WorldState::CurrentState) > static_cast<int>(WorldState::State::Intro) ||
        !node) {
        OrtographicSize::SetValue(targetZoom);
        SetDone(true);
        return;
    }
    const float size = OrtographicSize::GetValue();
    if (size > targetZoom) {
        OrtographicSize::SetValue(size - zoomSpeed * engine::Time::DeltaTime());
        return;
    }
    const float length = (endPosition - startPosition).Magnitude();
    // The speed is in units per second: a leg of 2 units at 0.4 adds 0.2 to i each second and
    // takes 5 seconds. A leg of no length completes in one frame instead of dividing by zero.
    i += length > 0.0f ? movementSpeed / length * engine::Time::DeltaTime() : 1.0f;
    Transform()->SetPosition(startPosition +
                             (endPosition - startPosition) * engine::Mathf::Clamp01(SigmoidLerp(0.0f, 1.0f, i)));
    if (i < 1.0f) return;
    if (!node->nextNode) {
        SetDone(true);
        return;
    }
    node = node->nextNode;
    startPosition = endPosition;
    endPosition = node->Transform()->Position();
    i = 0.0f;
}

void AutomaticCameraIntroMove::ResetStatics() { showRoundTrip = true; }

void AutomaticCameraIntroMove::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AutomaticCameraIntroMove, Script>("AutomaticCameraIntroMove")
        .Field("node", &AutomaticCameraIntroMove::node)
        .Field("movementSpeed", &AutomaticCameraIntroMove::movementSpeed)
        .Field("zoomSpeed", &AutomaticCameraIntroMove::zoomSpeed)
        .Field("targetZoom", &AutomaticCameraIntroMove::targetZoom);
}
