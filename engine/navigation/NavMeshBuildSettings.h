#pragma once

namespace engine {

class TypeRegistry;

// How a navigation mesh is built from walkable geometry: the agent it is made for (radius, height, the steepest
// slope it walks and the highest step it climbs) and the voxel grid the geometry is sampled on. Distances are in
// world units, the slope in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;
    float agentClimb = 0.4f;
    // The grid's cell size across (0: a third of the agent's radius) and height (0: half the cell size). Smaller
    // cells follow the geometry more closely and take longer to build.
    float voxelSize = 0.0f;
    float voxelHeight = 0.0f;
    // Walkable patches smaller than this many square units are dropped (islands on top of small props).
    float minRegionArea = 2.0f;
    // Colliders on these layers are walkable geometry (a bit per layer; -1 all).
    int layerMask = -1;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
