/*
 * Creates a listener from a prefab at start and moves it to this object on each fixed step.
 */
#include "game/level/audio/HandleAudioListener.h"

#include "engine/registry/TypeBuilder.h"

void HandleAudioListener::Start() {
    if (listenerPrefab)
        listener = engine::Instantiate(listenerPrefab.Get(), engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void HandleAudioListener::FixedUpdate() {
    // Copies the position alone, so turning this object does not turn the listener.
    if (listener) listener->GetTransform()->SetPosition(Transform()->Position());
}

void HandleAudioListener::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HandleAudioListener, Script>("HandleAudioListener")
        .Field("listenerPrefab", &HandleAudioListener::listenerPrefab);
}
