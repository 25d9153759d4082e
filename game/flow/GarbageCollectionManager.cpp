/*
 * Counts one request every FRAME_FREQUENCY frames and does no collecting here.
 */
#include "game/flow/GarbageCollectionManager.h"

#include "engine/core/Time.h"

void GarbageCollectionManager::Update() {
    if (engine::Time::FrameCount() % FRAME_FREQUENCY == 0) ++collectionRequests;
}
