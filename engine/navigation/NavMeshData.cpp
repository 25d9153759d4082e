/*
 * Turns walkable triangles into a Detour mesh and finds nearest points and paths on it. Build runs
 * Recast's stages in a fixed order, each working on earlier results, then packs the polygons for a
 * mesh, a query and a filter; a stage that fails ends it with null and a reason. CalculatePath
 * first snaps both its points with FindNearest and gives an invalid path when either is out of
 * reach. The searches share one query object with its own working memory, so they must run one at
 * a time.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Every walkable polygon gets this flag; the query filter walks polygons that have it.
constexpr unsigned short WALK_FLAG = 1;

// Recast's build keeps its stages in allocations of its own; these free each one however the build ends.
struct RecastStages {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastStages() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

NavMeshData::~NavMeshData() {
    // The query refers to the mesh, so it goes first. This also cleans up when Build fails after
    // making the object.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

Vector3 NavMeshData::SearchExtents() const {
    // Half sizes of a box: the default radius 0.5 and height 2 reach 2 units each way. No side
    // falls below 1, so the search for a tiny agent still has some slack.
    const float across = std::max(1.0f, settings_.agentRadius * 4.0f);
    return {across, std::max(1.0f, settings_.agentHeight), across};
}

std::unique_ptr<NavMeshData> NavMeshData::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                                const NavMeshBuildSettings& settings, std::string& error) {
    if (vertices.empty() || triangles.size() < 3) {
        error = "there is no walkable geometry";
        return nullptr;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    // Leftover indices are ignored: 7 indices make 2 triangles.
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    // Recast reads vertices by these indices without checking them.
    for (size_t i = 0; i < static_cast<size_t>(triangleCount) * 3; ++i)
        if (triangles[i] < 0 || triangles[i] >= vertexCount) {
            error = "a triangle names a vertex that does not exist";
            return nullptr;
        }
    const float radius = std::max(0.0f, settings.agentRadius);
    // The default radius 0.5 gives cells about 0.167 across and 0.083 high. The floor of 0.02
    // keeps a radius of 0 from giving cells of no size.
    const float cell = settings.voxelSize > 0.0f ? settings.voxelSize : std::max(0.02f, radius / 3.0f);
    const float cellHeight = settings.voxelHeight > 0.0f ? settings.voxelHeight : cell * 0.5f;

    std::vector<float> verts(static_cast<size_t>(vertexCount) * 3);
    for (int i = 0; i < vertexCount; ++i) {
        verts[static_cast<size_t>(i) * 3] = vertices[static_cast<size_t>(i)].x;
        verts[static_cast<size_t>(i) * 3 + 1] = vertices[static_cast<size_t>(i)].y;
        verts[static_cast<size_t>(i) * 3 + 2] = vertices[static_cast<size_t>(i)].z;
    }

    rcConfig config{};
    config.cs = cell;
    config.ch = cellHeight;
    config.walkableSlopeAngle = std::clamp(settings.agentSlope, 0.0f, 89.0f);
    // Height and radius round up and climb rounds down, so the agent gets at least the room it
    // asked for and climbs no higher. At the default cell height of about 0.083 a climb of 0.4 is
    // 4.8 cells and becomes 4.
    config.walkableHeight = std::max(1, static_cast<int>(std::ceil(settings.agentHeight / cellHeight)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.agentClimb / cellHeight)));
    config.walkableRadius = std::max(0, static_cast<int>(std::ceil(radius / cell)));
    config.maxEdgeLen = static_cast<int>(12.0f / cell);
    config.maxSimplificationError = 1.3f;
    // Areas count cells: with a cell of 0.5 the default 2 square units are 8 cells, and regions
    // under 80 cells are merged into a neighbour where possible.
    config.minRegionArea = std::max(0, static_cast<int>(settings.minRegionArea / (cell * cell)));
    config.mergeRegionArea = std::max(config.minRegionArea, static_cast<int>(20.0f / (cell * cell)));
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = cell * 6.0f;
    config.detailSampleMaxError = cellHeight;
    rcCalcBounds(verts.data(), vertexCount, config.bmin, config.bmax);
    // Room above the highest surface, so an agent standing on it still fits in the grid.
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // A grid of 8192 by 8192 columns is exactly the limit and still passes.
    if (config.width <= 0 || config.height <= 0 ||
        static_cast<long>(config.width) * config.height > 64L * 1024 * 1024) {
        error = "the geometry does not fit a grid of cells of " + std::to_string(cell) + " units";
        return nullptr;
    }

    rcContext context(false);
    RecastStages stages;
    stages.solid = rcAllocHeightfield();
    if (!stages.solid || !rcCreateHeightfield(&context, *stages.solid, config.width, config.height, config.bmin,
                                              config.bmax, config.cs, config.ch)) {
        error = "the voxel grid could not be made";
        return nullptr;
    }
    // Area 0 is unwalkable. The next call marks the triangles gentle enough to walk; steep ones
    // keep 0 but are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, verts.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                              *stages.solid, config.walkableClimb)) {
        error = "the geometry could not be voxelised";
        return nullptr;
    }
    // This filter makes low obstacles within the climb walkable, while the next two take
    // walkability away at drops and under low ceilings. They run after it so that they also judge
    // what it added.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *stages.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *stages.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *stages.solid);

    stages.compact = rcAllocCompactHeightfield();
    // Stops at the first failure. Erosion comes before the regions so that the mesh stays the
    // agent's radius away from walls, which lets paths treat the agent as a point. The regions
    // grow from the distance field, so that must be built before them. The 0 is the border size,
    // as the mesh is a single tile.
    if (!stages.compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *stages.solid,
                                   *stages.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *stages.compact) ||
        !rcBuildDistanceField(&context, *stages.compact) ||
        !rcBuildRegions(&context, *stages.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        error = "the walkable surfaces could not be divided into regions";
        return nullptr;
    }
    stages.contours = rcAllocContourSet();
    if (!stages.contours || !rcBuildContours(&context, *stages.compact, config.maxSimplificationError,
                                             config.maxEdgeLen, *stages.contours)) {
        error = "the regions' outlines could not be traced";
        return nullptr;
    }
    stages.polyMesh = rcAllocPolyMesh();
    if (!stages.polyMesh || !rcBuildPolyMesh(&context, *stages.contours, config.maxVertsPerPoly, *stages.polyMesh)) {
        error = "the outlines could not be made into polygons";
        return nullptr;
    }
    stages.detail = rcAllocPolyMeshDetail();
    if (!stages.detail || !rcBuildPolyMeshDetail(&context, *stages.polyMesh, *stages.compact, config.detailSampleDist,
                                                 config.detailSampleMaxError, *stages.detail)) {
        error = "the polygons' heights could not be sampled";
        return nullptr;
    }
    // Tested before the packing, which refuses an empty mesh, so that the reason can name the
    // agent's size.
    if (stages.polyMesh->npolys == 0) {
        error = "no surface is walkable for an agent of radius " + std::to_string(radius) + " and height " +
                std::to_string(settings.agentHeight);
        return nullptr;
    }
    for (int i = 0; i < stages.polyMesh->npolys; ++i) {
        if (stages.polyMesh->areas[i] == RC_WALKABLE_AREA) stages.polyMesh->areas[i] = 0;
        // The filter passes polygons by flag, so one left at 0 would not be walked.
        stages.polyMesh->flags[i] = WALK_FLAG;
    }

    dtNavMeshCreateParams params{};
    params.verts = stages.polyMesh->verts;
    params.vertCount = stages.polyMesh->nverts;
    params.polys = stages.polyMesh->polys;
    params.polyAreas = stages.polyMesh->areas;
    params.polyFlags = stages.polyMesh->flags;
    params.polyCount = stages.polyMesh->npolys;
    params.nvp = stages.polyMesh->nvp;
    params.detailMeshes = stages.detail->meshes;
    params.detailVerts = stages.detail->verts;
    params.detailVertsCount = stages.detail->nverts;
    params.detailTris = stages.detail->tris;
    params.detailTriCount = stages.detail->ntris;
    // Detour takes these three in world units, where the config above holds cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = radius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, stages.polyMesh->bmin);
    rcVcopy(params.bmax, stages.polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "the polygons could not be packed for path finding (too many vertices in one mesh?)";
        return nullptr;
    }

    std::unique_ptr<NavMeshData> out(new NavMeshData());
    out->settings_ = settings;
    out->mesh_ = dtAllocNavMesh();
    // The flag hands the data to the mesh, which then frees it along with itself.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh frees the data only once it took it
        error = "the path finder could not take the mesh";
        return nullptr;
    }
    out->query_ = dtAllocNavMeshQuery();
    // 2048 is the number of search nodes. A search that uses them up still returns its best path
    // so far, which CalculatePath reports as partial.
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, 2048))) {
        error = "the path finder's search could not be set up";
        return nullptr;
    }
    out->filter_ = std::make_unique<dtQueryFilter>();
    out->filter_->setIncludeFlags(WALK_FLAG);
    out->filter_->setExcludeFlags(0);
    out->polygons_ = stages.polyMesh->npolys;
    return out;
}

bool NavMeshData::FindNearest(const Vector3& point, uint32_t& polygon, Vector3& nearest) const {
    const float p[3] = {point.x, point.y, point.z};
    const Vector3 e = SearchExtents();
    const float extents[3] = {e.x, e.y, e.z};
    float n[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    // Finding nothing is no failure to Detour; a reference of 0 tells it. The caller's outputs are
    // left alone then.
    if (dtStatusFailed(query_->findNearestPoly(p, extents, filter_.get(), &ref, n)) || ref == 0) return false;
    polygon = ref;
    nearest = {n[0], n[1], n[2]};
    return true;
}

NavMeshPath NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, std::vector<uint32_t>* polygons) const {
    NavMeshPath path;
    if (polygons) polygons->clear();
    uint32_t startRef = 0, endRef = 0;
    Vector3 start, end;
    // `path` starts as PathInvalid, so each early return reports failure with no corners and an
    // empty polygon list.
    if (!FindNearest(from, startRef, start) || !FindNearest(to, endRef, end)) return path;
    dtPolyRef polys[MAX_PATH_POLYGONS];
    int count = 0;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, filter_.get(), polys, &count, MAX_PATH_POLYGONS)) ||
        count == 0)
        return path;
    // Also false when the way needs more than MAX_PATH_POLYGONS: the list is then cut off and the
    // path leads only part of the way.
    const bool complete = polys[count - 1] == endRef;
    // A partial path ends at the point of its last polygon nearest the destination.
    if (!complete) query_->closestPointOnPoly(polys[count - 1], e, e, nullptr);
    float corners[MAX_PATH_POLYGONS * 3];
    int cornerCount = 0;
    if (dtStatusFailed(
            query_->findStraightPath(s, e, polys, count, corners, nullptr, nullptr, &cornerCount, MAX_PATH_POLYGONS)) ||
        cornerCount == 0)
        return path;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    // Set once there are corners: NavMeshAgent::Plan takes corners.back() on the strength of a
    // status other than PathInvalid.
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    if (polygons) polygons->assign(polys, polys + count);
    return path;
}

}  // namespace engine
