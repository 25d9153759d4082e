#pragma once

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class TypeRegistry;

// Scene data's request for a navigation mesh: when its scene loads (with `buildOnLoad`) the runtime's mesh is built
// from the walkable colliders of the loaded scenes, before the first frame's calls; BuildNavMesh builds it again
// after the level changed. With several surfaces the last one built wins: the runtime has one mesh.
class NavMeshSurface : public Behaviour {
public:
    NavMeshBuildSettings settings;
    bool buildOnLoad = true;

    // Builds now; false (with the reason logged) when nothing walkable was found.
    bool BuildNavMesh();
    // The same for calls by name.
    void Build() { BuildNavMesh(); }

    void Awake() override;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
