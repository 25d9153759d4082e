#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() { return NavigationSystem::Get().Build(settings); }

// The scene's other colliders are not all made yet: the build waits for the next frame's start (or a query).
void NavMeshSurface::Awake() {
    if (buildOnLoad) NavigationSystem::Get().RequestBuild(settings);
}

void NavMeshSurface::RegisterType(TypeRegistry& registry) {
    registry.Register<NavMeshSurface, Behaviour>("NavMeshSurface")
        .Field("settings", &NavMeshSurface::settings)
        .Field("buildOnLoad", &NavMeshSurface::buildOnLoad)
        .Method("BuildNavMesh", &NavMeshSurface::Build);
}

}  // namespace engine
