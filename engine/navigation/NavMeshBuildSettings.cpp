/*
 * Binds each build setting to the registry under its member's own name, so a renamed member has to
 * be changed here too.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void NavMeshBuildSettings::RegisterType(TypeRegistry& registry) {
    // No base type is named, unlike NavMeshAgent with its Behaviour: this is a plain struct.
    registry.Register<NavMeshBuildSettings>("NavMeshBuildSettings")
        .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
        .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
        .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
        .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
        .Field("voxelSize", &NavMeshBuildSettings::voxelSize)
        .Field("voxelHeight", &NavMeshBuildSettings::voxelHeight)
        .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea)
        .Field("layerMask", &NavMeshBuildSettings::layerMask);
}

}  // namespace engine
