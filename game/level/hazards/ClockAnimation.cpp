/*
 * Turns requests for a clock animation into cross-fades on the animation player found below this
 * object. Requests come from two events, the static one of WorldState and the one of the contact
 * trigger among the children, and both end in the same handler. Start subscribes to them and
 * OnDestroy takes the subscriptions back.
 */
#include "game/level/hazards/ClockAnimation.h"

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/WorldState.h"
#include "game/level/hazards/ClockRirCollider.h"

namespace {
using ClockAnimationHandler = engine::Delegate<engine::Object*, const PlayClockAnimationEventArgs&>;
}

void ClockAnimation::Start() {
    clockAnimation = GameObject()->GetComponentInChildren<engine::Animation>();
    if (clockAnimation) {
        runState = clockAnimation->GetState("Run");
        alarmState = clockAnimation->GetState("AlarmLoop");
    } else {
        // A missing player is only reported: the subscriptions below still happen, and the handler
        // returns early on each request.
        engine::Logger::Warning("Alarm clock " + GameObject()->name + " has no animation player.");
    }
    trigger = GameObject()->GetComponentInChildren<ClockRirCollider>();
    if (trigger)
        trigger->PlayClockAnimation.Subscribe(ClockAnimationHandler(this, &ClockAnimation::AnimationEventHandler));
    WorldState::PlayClockAnimation.Subscribe(ClockAnimationHandler(this, &ClockAnimation::AnimationEventHandler));
}

void ClockAnimation::OnDestroy() {
    // The WorldState event is static and does not go away with this object, so a handler left on
    // it would be called on a destroyed clock. The delegate is built anew from the same object and
    // method as in Start, and removal relies on the two comparing equal.
    WorldState::PlayClockAnimation.Unsubscribe(ClockAnimationHandler(this, &ClockAnimation::AnimationEventHandler));
    if (trigger)
        trigger->PlayClockAnimation.Unsubscribe(ClockAnimationHandler(this, &ClockAnimation::AnimationEventHandler));
}

void ClockAnimation::AnimationEventHandler(engine::Object*, const PlayClockAnimationEventArgs& request) {
    if (!clockAnimation) return;
    using Type = PlayClockAnimationEventArgs::ClockAnimation;
    switch (request.AnimationType()) {
        case Type::Idle: clockAnimation->CrossFade("Start", fadeLengthIdle); break;
        case Type::Running: clockAnimation->CrossFade("Run", fadeLengthRunning); break;
        // The fall has no fade length of its own and shares the one for running.
        case Type::Falling: clockAnimation->CrossFade("Fall", fadeLengthRunning); break;
        case Type::Alarm:
            // The ring picks up part way into its loop, later the earlier the clock was in its roll. The run's
            // time is taken within its current pass: a looping state's time keeps growing.
            runState = clockAnimation->GetState("Run");
            alarmState = clockAnimation->GetState("AlarmLoop");
            // At a normalized run time of 0.2 the alarm starts at 0.8 times 0.5, or 0.4 of its
            // length, which is 0.8 seconds into a two-second clip. At 1 it starts from the
            // beginning.
            if (runState && alarmState)
                alarmState->SetTime((1.0f - runState->NormalizedTime()) * 0.5f * alarmState->Length());
            clockAnimation->CrossFade("AlarmLoop", fadeLengthAlarm);
            break;
    }
}

void ClockAnimation::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ClockAnimation, Script>("ClockAnimation")
        .Field("fadeLengthIdle", &ClockAnimation::fadeLengthIdle)
        .Field("fadeLengthAlarm", &ClockAnimation::fadeLengthAlarm)
        .Field("fadeLengthRunning", &ClockAnimation::fadeLengthRunning);
}
