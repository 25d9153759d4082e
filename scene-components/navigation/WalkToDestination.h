#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore {

class ManualNavMeshAgent;

// Scene data's caller of a manual navigation agent: from its first frame it asks the agent for a path to
// `destination` and calls its Move every frame until the destination is reached. Asking again (a path not found
// yet because the mesh is still being built) happens each frame until one is found.
class WalkToDestination : public engine::Behaviour {
public:
    engine::Ref<ManualNavMeshAgent> agent;
    engine::Vector3 destination;

    bool HasPath() const { return hasPath_; }
    bool Arrived() const { return arrived_; }

    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    bool hasPath_ = false;
    bool arrived_ = false;
};

}  // namespace CorvaneCore
