#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Asks for a full memory collection every FRAME_FREQUENCY frames. Our heap is not collected, so a request
// is only counted.
class GarbageCollectionManager : public engine::Behaviour {
public:
    static constexpr int FRAME_FREQUENCY = 30;

    void Update() override;

    int collectionRequests = 0;
    static void RegisterType(engine::TypeRegistry& registry);
};
