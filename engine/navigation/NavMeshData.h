#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A built navigation mesh and the queries over it. Recast voxelises the walkable triangles, keeps the surfaces an
// agent of the settings fits on (room above, slope, steps it can climb, its radius away from walls and edges) and
// turns them into convex polygons; Detour finds paths over those polygons.
class NavMeshData {
public:
    ~NavMeshData();

    // Builds from triangles (three vertex indices each; a triangle faces the side Cross(v1 - v0, v2 - v0) points
    // to, and only faces that look up walk). Null with a reason when nothing walkable is left or a stage fails.
    static std::unique_ptr<NavMeshData> Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                              const NavMeshBuildSettings& settings, std::string& error);

    const NavMeshBuildSettings& Settings() const { return settings_; }
    int PolygonCount() const { return polygons_; }
    // How far from a point a search for the mesh reaches, across and up or down.
    Vector3 SearchExtents() const;

    // The polygon nearest the point within the search extents, and the nearest point on it; false when none.
    bool FindNearest(const Vector3& point, uint32_t& polygon, Vector3& nearest) const;
    // A path between two points on (or near) the mesh. `polygons` (optional) receives the polygons it crosses.
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to, std::vector<uint32_t>* polygons = nullptr) const;

    dtNavMeshQuery* Query() const { return query_; }
    const dtQueryFilter& Filter() const { return *filter_; }

    // The longest path, in polygons, that is planned.
    static constexpr int MAX_PATH_POLYGONS = 512;

private:
    NavMeshData() = default;

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int polygons_ = 0;
};

}  // namespace engine
