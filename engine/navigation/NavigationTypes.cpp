/*
 * Passes one registry to three static RegisterType functions in turn, with the build settings
 * ahead of the surface that holds them.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    NavMeshBuildSettings::RegisterType(registry);
    NavMeshSurface::RegisterType(registry);
    NavMeshAgent::RegisterType(registry);
}

}  // namespace engine
