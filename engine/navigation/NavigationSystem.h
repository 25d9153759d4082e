#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshAgent;

// The runtime's navigation: one navigation mesh, built from the walkable colliders of the loaded scenes (on
// request, or when a scene with a NavMeshSurface loads), the path queries over it and the agents that follow
// paths on it. Agents move in the frame stage, after every Update call and the routines, by the scaled frame time.
class NavigationSystem : public EngineSystem {
public:
    // The current runtime's, made on first use.
    static NavigationSystem& Get();
    // Null when the runtime has none yet.
    static NavigationSystem* Find();

    unsigned Stages() const override { return StageBit(EngineStage::PlatformEvents) | StageBit(EngineStage::Frame); }

    // Builds now from the walkable colliders of the loaded scenes: solid (not trigger), enabled colliders without a
    // rigid body, on active objects of the settings' layers. False, with a warning naming the reason, when no mesh
    // could be made; the mesh there was stays then. Agents on the mesh move over to the new one.
    bool Build(const NavMeshBuildSettings& settings);
    // Builds from given triangles (see NavMeshData::Build).
    bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
               const NavMeshBuildSettings& settings);
    // Builds at the start of the next frame, before its first calls, or at the first query before that: what a
    // scene asks for while its objects are still being made.
    void RequestBuild(const NavMeshBuildSettings& settings);
    // Drops the mesh; agents stand still off it.
    void Clear();

    // The mesh (after a pending build), or null.
    const NavMeshData* Mesh();
    // Changes with every new mesh, so agents and callers know their polygons are stale.
    int MeshVersion() const { return meshVersion_; }

    // A path between two points; PathInvalid without a mesh or when either end is off it.
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to);
    // The point of the mesh nearest `point` within `maxDistance`; false when there is none.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& hit);

    // The walkable triangles of the loaded scenes, in world space (boxes and meshes as they are, spheres and
    // capsules as their bounding boxes).
    static void CollectWalkableGeometry(int layerMask, std::vector<Vector3>& vertices, std::vector<int>& triangles);

    const std::vector<NavMeshAgent*>& Agents() const { return agents_; }

    void PlatformEvents() override;
    void FrameUpdate(float deltaTime) override;
    void ComponentDestroyed(Component* component) override;

private:
    friend class NavMeshAgent;
    // Agents join while enabled.
    void InternalAddAgent(NavMeshAgent* agent);
    void InternalRemoveAgent(NavMeshAgent* agent);

    void RunPendingBuild();
    void Adopt(std::unique_ptr<NavMeshData> mesh);

    std::unique_ptr<NavMeshData> mesh_;
    std::optional<NavMeshBuildSettings> pending_;
    int meshVersion_ = 0;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
