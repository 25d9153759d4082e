/*
 * Turns the animation requests of a Train into cross-fades on the whale model. Awake finds the
 * model's Animation, Start subscribes to the Train below this object, and the handler then picks
 * one of two clips for each request. Either lookup may fail, in which case the requests have no
 * effect.
 */
#include "game/level/hazards/TrainAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/common/Log.h"

namespace {
using WhaleAnimationHandler = engine::Delegate<engine::Object*, const WhaleAnimationEventArgs&>;
}

void TrainAnimationHandler::Awake() {
    // The whale of this rail system: with several rail systems in a level a search of the whole scene would find
    // the first one's for every handler.
    engine::Transform* own = Extensions::FindChildByName(Transform()->Root(), "Train");
    // The scene-wide search is only the fallback for a root that has no child named "Train".
    engine::GameObject* whale = own ? own->GetGameObject() : engine::GameObject::Find("Train");
    cachedTrainAni = whale ? whale->GetComponent<engine::Animation>() : nullptr;
    if (!cachedTrainAni) Log::Debug("CachedTrainAni was not found");
}

void TrainAnimationHandler::Start() {
    train = GameObject()->GetComponentInChildren<Train>();
    if (train)
        train->PlayWhaleAnimation.Subscribe(WhaleAnimationHandler(this, &TrainAnimationHandler::AnimationEventHandler));
}

// The delegate is rebuilt from the same object and method that Start passed, so it matches that
// subscription.
void TrainAnimationHandler::OnDestroy() {
    if (train)
        train->PlayWhaleAnimation.Unsubscribe(
            WhaleAnimationHandler(this, &TrainAnimationHandler::AnimationEventHandler));
}

void TrainAnimationHandler::AnimationEventHandler(engine::Object*, const WhaleAnimationEventArgs& request) {
    if (!cachedTrainAni) return;
    const bool drive = request.AniToPlay() == WhaleAnimationEventArgs::AnimationType::WhaleDrive;
    const char* clip = drive ? "WhaleDrive" : "WhaleIdle";
    // A clip that is already playing is left alone, so a repeated request does not start its fade
    // over again.
    if (!cachedTrainAni->IsPlaying(clip))
        cachedTrainAni->CrossFade(clip, drive ? fadeLengthWhaleDrive : fadeLengthWhaleIdle);
}

void TrainAnimationHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TrainAnimationHandler, Script>("TrainAnimationHandler")
        .Field("fadeLengthWhaleIdle", &TrainAnimationHandler::fadeLengthWhaleIdle)
        .Field("fadeLengthWhaleDrive", &TrainAnimationHandler::fadeLengthWhaleDrive);
}
