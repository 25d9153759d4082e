/*
 * Counts a request on each frame whose number is a multiple of 30, so frames 30, 60 and 90 add
 * three.
 */
#include "game/flow/platform/GarbageCollectionManager.h"

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

void GarbageCollectionManager::Update() {
    if (engine::Time::FrameCount() % FRAME_FREQUENCY == 0) ++collectionRequests;
}

void GarbageCollectionManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<GarbageCollectionManager, Behaviour>("GarbageCollectionManager");
}
