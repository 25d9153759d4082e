/*
 * Turns scene colliders into triangles, has NavMeshData build a mesh from them, and serves that
 * mesh to path queries and registered agents. A new or cleared mesh goes through Adopt, which
 * replaces the owned mesh, raises the version and then tells the agents. A request only stores its
 * settings; Mesh and both stage callbacks run the waiting build first, so queries and agent steps
 * work on its result. The agent list holds raw pointers, which ComponentDestroyed takes out again.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The eight corners of a box of `size` about `center` in the transform's space, and its twelve triangles facing
// out (whatever the transform does to handedness).
template <class ToWorld>
void AddBox(const ToWorld& toWorld, const Vector3& center, const Vector3& size, std::vector<Vector3>& vertices,
            std::vector<int>& triangles) {
    // Taken before the corners are added, so the indices below stay right when the vectors already
    // hold other shapes.
    const int base = static_cast<int>(vertices.size());
    const Vector3 h = size * 0.5f;
    // The bits of i pick the sides: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) lies
    // at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                            center.z + ((i & 4) ? h.z : -h.z));
        vertices.push_back(toWorld(local));
    }
    const Vector3 middle = toWorld(center);
    // Each face as four corners going round it.
    static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : FACES) {
        int q[4];
        for (int k = 0; k < 4; ++k) q[k] = base + f[k];
        const Vector3& a = vertices[static_cast<size_t>(q[0])];
        const Vector3& b = vertices[static_cast<size_t>(q[1])];
        const Vector3& c = vertices[static_cast<size_t>(q[2])];
        const Vector3 outward = (a + c) * 0.5f - middle;
        // Swapping the second and fourth corner reverses the winding but keeps the diagonal both
        // triangles share. Untransformed, face {0, 2, 6, 4} has its normal along +x while it lies
        // at -x, so it becomes 0, 4, 6, 2.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) std::swap(q[1], q[3]);
        triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
}

}  // namespace

NavigationSystem& NavigationSystem::Get() {
    if (NavigationSystem* found = Find()) return *found;
    return *Runtime::Get().AddSystem(std::make_unique<NavigationSystem>());
}

NavigationSystem* NavigationSystem::Find() {
    return Runtime::Exists() ? Runtime::Get().GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::CollectWalkableGeometry(int layerMask, std::vector<Vector3>& vertices,
                                               std::vector<int>& triangles) {
    for (Collider* collider : FindObjectsOfType<Collider>()) {
        // A collider belongs to the nearest body above it (the physics world attaches it only at its next sync).
        if (!collider->IsLive() || collider->IsTrigger() || collider->GetComponentInParent<Rigidbody>()) continue;
        const GameObject* object = collider->GetGameObject();
        // A mask of 8 lets only layer 3 through. The shift needs a layer from 0 to 31.
        if (!object || !(static_cast<unsigned>(layerMask) & (1u << object->Layer()))) continue;
        const Transform& transform = *collider->GetTransform();
        // The corners are transformed one by one, so a rotated box keeps its shape instead of
        // growing to its world bounds.
        if (auto* box = ComponentCast<BoxCollider>(collider)) {
            AddBox([&](const Vector3& p) { return transform.TransformPoint(p); }, box->Center(), box->Size(), vertices,
                   triangles);
        } else if (auto* mesh = ComponentCast<MeshCollider>(collider)) {
            if (!mesh->MeshIsValid(false)) continue;
            // Mesh indices count from the mesh's own first vertex: after one box of 8 corners,
            // index 2 becomes 10.
            const int base = static_cast<int>(vertices.size());
            for (const Vector3& v : mesh->Vertices()) vertices.push_back(transform.TransformPoint(v));
            for (int index : mesh->Triangles()) triangles.push_back(base + index);
        } else {
            // Round shapes block as the box around them; their tops are rarely meant to be walked on.
            const Bounds bounds = collider->Bounds();
            // The bounds are already in world space, so the points pass through unchanged.
            AddBox([](const Vector3& p) { return p; }, bounds.center, bounds.Size(), vertices, triangles);
        }
    }
}

bool NavigationSystem::Build(const NavMeshBuildSettings& settings) {
    // An explicit build replaces a waiting request; left in place, the request would later
    // overwrite this mesh.
    pending_.reset();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    CollectWalkableGeometry(settings.layerMask, vertices, triangles);
    return Build(vertices, triangles, settings);
}

bool NavigationSystem::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                             const NavMeshBuildSettings& settings) {
    pending_.reset();
    std::string error;
    std::unique_ptr<NavMeshData> mesh = NavMeshData::Build(vertices, triangles, settings, error);
    if (!mesh) {
        Logger::Warning("No navigation mesh was built: " + error + ".");
        return false;
    }
    // Reached only on success, so a failed build leaves the current mesh, its version and the
    // agents as they were.
    Adopt(std::move(mesh));
    return true;
}

// A later request overwrites an earlier one, so several in a row cost one build, with the last
// settings.
void NavigationSystem::RequestBuild(const NavMeshBuildSettings& settings) { pending_ = settings; }

void NavigationSystem::Clear() {
    pending_.reset();
    Adopt(nullptr);
}

void NavigationSystem::Adopt(std::unique_ptr<NavMeshData> mesh) {
    // Frees the old mesh, so pointers handed out by Mesh end here. Mesh and version are both new
    // before the first agent is told.
    mesh_ = std::move(mesh);
    ++meshVersion_;
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->InternalMeshChanged();
}

void NavigationSystem::RunPendingBuild() {
    if (!pending_) return;
    // A copy, because Build resets pending_ and would destroy the settings behind a reference.
    // That reset also means a failed build is not tried again next frame.
    const NavMeshBuildSettings settings = *pending_;
    Build(settings);
}

const NavMeshData* NavigationSystem::Mesh() {
    RunPendingBuild();
    return mesh_.get();
}

NavMeshPath NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to) {
    const NavMeshData* mesh = Mesh();
    return mesh ? mesh->CalculatePath(from, to) : NavMeshPath{};
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, Vector3& hit) {
    const NavMeshData* mesh = Mesh();
    uint32_t polygon = 0;
    Vector3 nearest;
    // `hit` is written only on success; a nearest point exactly at maxDistance still counts.
    if (!mesh || !mesh->FindNearest(point, polygon, nearest)) return false;
    if (Vector3::Distance(nearest, point) > maxDistance) return false;
    hit = nearest;
    return true;
}

void NavigationSystem::PlatformEvents() { RunPendingBuild(); }

void NavigationSystem::FrameUpdate(float deltaTime) {
    // Catches a request made since the platform events stage, so agents do not step on the mesh it
    // replaces.
    RunPendingBuild();
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->InternalStep(deltaTime);
}

void NavigationSystem::ComponentDestroyed(Component* component) {
    if (auto* agent = ComponentCast<NavMeshAgent>(component)) InternalRemoveAgent(agent);
}

void NavigationSystem::InternalAddAgent(NavMeshAgent* agent) {
    // A second entry would step the same agent twice a frame.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

// Does nothing for an agent not in the list, so removing one twice does no harm.
void NavigationSystem::InternalRemoveAgent(NavMeshAgent* agent) { std::erase(agents_, agent); }

}  // namespace engine
