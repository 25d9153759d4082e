/*
 * Steers an agent through a simulated position held in a Detour corridor, from which the object's
 * transform is written. EnsurePlaced puts that position on the current mesh before SetDestination
 * plans or InternalStep moves, and does so again for each new mesh version. Plan fills the
 * corridor with polygons; InternalStep then moves along it corner by corner. A corridor whose
 * first polygon is 0 is off the mesh, and lastWritten_ tells the agent's own transform writes from
 * a script's.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

// A step looks at most this many corners ahead. On a longer path the last one seen is not flagged
// as the end, so braking and arrival wait until the end comes within reach.
constexpr int MAX_CORNERS = 8;
// Closer than this the agent counts as standing on the point.
constexpr float ARRIVAL_EPSILON = 1e-3f;

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// A point as Detour takes it.
struct Point3 {
    float v[3];
    explicit Point3(const Vector3& p) : v{p.x, p.y, p.z} {}
    operator const float*() const { return v; }
};

}  // namespace

// Detour's path corridor: the polygons from the agent's position to its target, trimmed as the agent moves.
struct NavMeshAgent::Corridor {
    dtPathCorridor path;
    // The same limit CalculatePath puts on its polygons, so a planned path fits whole.
    Corridor() { path.init(NavMeshData::MAX_PATH_POLYGONS); }

    // The next corners from the position; `end` tells whether the last of them is the path's end.
    int Corners(const NavMeshData& mesh, float* verts, bool& end) {
        unsigned char flags[MAX_CORNERS];
        dtPolyRef polys[MAX_CORNERS];
        const int n = path.findCorners(verts, flags, polys, MAX_CORNERS, mesh.Query(), &mesh.Filter());
        end = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
        return n;
    }
};

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<Corridor>()) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    placedVersion_ = -1;
    NavigationSystem::Get().InternalAddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Find()) system->InternalRemoveAgent(this);
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavigationSystem* system = NavigationSystem::Find();
    // A first polygon of 0 marks an agent that was tried on this mesh and found no place.
    return system && placedVersion_ == system->MeshVersion() && corridor_->path.getFirstPoly() != 0;
}

// Onto the current mesh at the polygon nearest the object (or the simulated position), once per mesh; a path that
// was being followed is planned again on the new mesh.
bool NavMeshAgent::EnsurePlaced() {
    NavigationSystem& system = NavigationSystem::Get();
    const NavMeshData* mesh = system.Mesh();
    if (!mesh) return false;
    if (placedVersion_ == system.MeshVersion()) return corridor_->path.getFirstPoly() != 0;
    // Noted before the search, so a failed one is not repeated every frame: later calls return
    // false above until the mesh changes, the agent is enabled again or Warp succeeds.
    placedVersion_ = system.MeshVersion();
    // An object at height 3 with a baseOffset of 1 is looked for at height 2.
    const Vector3 from = GetTransform()->Position() - Vector3(0.0f, baseOffset, 0.0f);
    uint32_t polygon = 0;
    Vector3 nearest;
    if (!mesh->FindNearest(from, polygon, nearest)) {
        corridor_->path.reset(0, Point3(from));
        return false;
    }
    corridor_->path.reset(polygon, Point3(nearest));
    velocity_ = Vector3::Zero();
    // Otherwise InternalStep would compare the transform with a lastWritten_ from before this
    // placement and take the gap for a script's move.
    wroteTransform_ = false;
    warnedOffMesh_ = false;
    if (hasPath_) Plan();
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    if (!EnsurePlaced()) {
        if (!warnedOffMesh_ && GetGameObject())
            Logger::Warning("The navigation agent on '" + GetGameObject()->name +
                            "' is not on a navigation mesh; it cannot go anywhere.");
        warnedOffMesh_ = true;
        ResetPath();
        return false;
    }
    hasPath_ = true;
    return Plan();
}

bool NavMeshAgent::Plan() {
    const NavMeshData* mesh = NavigationSystem::Get().Mesh();
    std::vector<uint32_t> polygons;
    const NavMeshPath path = mesh ? mesh->CalculatePath(NextPosition(), destination_, &polygons) : NavMeshPath{};
    status_ = path.status;
    // The corridor is left as it was, so the agent keeps its place on the mesh though it has no
    // path.
    if (path.status == NavMeshPathStatus::PathInvalid || polygons.empty()) {
        hasPath_ = false;
        velocity_ = Vector3::Zero();
        return false;
    }
    const Vector3 start = NextPosition();
    // For a partial path this is the reachable end, not destination_, so the agent brakes and
    // stops there; destination_ is kept for planning again.
    const Vector3& end = path.corners.back();
    // The reset sets the position; setCorridor then gives the target and the polygons but leaves
    // the position alone.
    corridor_->path.reset(polygons.front(), Point3(start));
    corridor_->path.setCorridor(Point3(end), polygons.data(), static_cast<int>(polygons.size()));
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = Vector3::Zero();
    if (corridor_->path.getFirstPoly()) {
        const Vector3 at = NextPosition();
        // Cut down to the polygon underfoot: a reset to 0 would take the agent off the mesh.
        corridor_->path.reset(corridor_->path.getFirstPoly(), Point3(at));
    }
}

Vector3 NavMeshAgent::NextPosition() const {
    if (corridor_->path.getFirstPoly()) return ToVector(corridor_->path.getPos());
    return GetTransform() ? GetTransform()->Position() - Vector3(0.0f, baseOffset, 0.0f) : Vector3::Zero();
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (!EnsurePlaced()) return;
    const NavMeshData* mesh = NavigationSystem::Get().Mesh();
    corridor_->path.movePosition(Point3(position), mesh->Query(), &mesh->Filter());
}

bool NavMeshAgent::Warp(const Vector3& position) {
    const NavMeshData* mesh = NavigationSystem::Get().Mesh();
    uint32_t polygon = 0;
    Vector3 nearest;
    if (!mesh || !mesh->FindNearest(position, polygon, nearest)) return false;
    placedVersion_ = NavigationSystem::Get().MeshVersion();
    corridor_->path.reset(polygon, Point3(nearest));
    velocity_ = Vector3::Zero();
    GetTransform()->SetPosition(nearest + Vector3(0.0f, baseOffset, 0.0f));
    // Recorded as the agent's own write, so the next step does not see the jump as a script's
    // move.
    lastWritten_ = nearest;
    wroteTransform_ = true;
    if (hasPath_) Plan();
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) velocity_ = Vector3::Zero();
}

NavMeshPath NavMeshAgent::Path() const {
    NavMeshPath out;
    NavigationSystem* system = NavigationSystem::Find();
    const NavMeshData* mesh = system ? system->Mesh() : nullptr;
    if (!hasPath_ || !mesh || !IsOnNavMesh()) return out;
    std::vector<float> verts(NavMeshData::MAX_PATH_POLYGONS * 3);
    std::vector<unsigned char> flags(NavMeshData::MAX_PATH_POLYGONS);
    std::vector<dtPolyRef> polys(NavMeshData::MAX_PATH_POLYGONS);
    const int n = corridor_->path.findCorners(verts.data(), flags.data(), polys.data(), NavMeshData::MAX_PATH_POLYGONS,
                                              mesh->Query(), &mesh->Filter());
    out.corners.push_back(NextPosition());
    for (int i = 0; i < n; ++i) out.corners.push_back(ToVector(&verts[static_cast<size_t>(i) * 3]));
    out.status = status_;
    return out;
}

// Traces the corners anew on each call, so a caller that needs it often within a frame does better
// to keep the result.
float NavMeshAgent::RemainingDistance() const { return hasPath_ ? Path().Length() : 0.0f; }

void NavMeshAgent::InternalStep(float deltaTime) {
    if (!EnsurePlaced()) return;
    const NavMeshData* mesh = NavigationSystem::Get().Mesh();
    Transform* transform = GetTransform();
    const Vector3 up(0.0f, baseOffset, 0.0f);
    // A script that moved the object of an agent that drives it takes the agent along.
    if (updatePosition && wroteTransform_ && transform->Position() - up != lastWritten_) {
        const Vector3 moved = transform->Position() - up;
        // Walls can stop this move short; the write at the end of the step then brings the object
        // back to where it ended.
        corridor_->path.movePosition(Point3(moved), mesh->Query(), &mesh->Filter());
    }
    if (hasPath_ && !stopped_ && deltaTime > 0.0f) {
        float verts[MAX_CORNERS * 3];
        bool end = false;
        const int n = corridor_->Corners(*mesh, verts, end);
        const Vector3 at = NextPosition();
        float ahead = 0.0f;
        Vector3 previous = at;
        for (int i = 0; i < n; ++i) {
            // This sum reaches the path's end only when `end` is set, which is why the uses of
            // `ahead` below test `end` first.
            ahead += Vector3::Distance(previous, ToVector(verts + i * 3));
            previous = ToVector(verts + i * 3);
        }
        if (n == 0 || (end && ahead <= std::max(stoppingDistance, ARRIVAL_EPSILON))) {
            velocity_ = Vector3::Zero();
        } else {
            // Past corners the agent already stands on, towards the next one.
            int next = 0;
            while (next + 1 < n && Vector3::Distance(at, ToVector(verts + next * 3)) < ARRIVAL_EPSILON) ++next;
            const Vector3 direction = (ToVector(verts + next * 3) - at).Normalized();
            float wanted = std::max(0.0f, speed);
            // Braking from `wanted` at `acceleration` takes v^2 / 2a: slow down so as to stop where the path ends.
            if (autoBraking && end && acceleration > 0.0f)
                wanted = std::min(wanted, std::sqrt(2.0f * acceleration * std::max(0.0f, ahead - stoppingDistance)));
            // Turning draws on the same limit as speeding up: at acceleration 8 and a frame of
            // 0.02 seconds the velocity changes by at most 0.16, so the agent swings round
            // corners.
            velocity_ = Vector3::MoveTowards(velocity_, direction * wanted, std::max(0.0f, acceleration) * deltaTime);
            Vector3 step = velocity_ * deltaTime;
            // Never past the end of the path.
            if (end && step.Magnitude() > ahead) step = step.Normalized() * ahead;
            const Vector3 target = at + step;
            corridor_->path.movePosition(Point3(target), mesh->Query(), &mesh->Filter());
        }
    }
    // Also reached without a path or while stopped, so a position given to SetNextPosition still
    // gets to the object.
    const Vector3 position = NextPosition();
    if (updatePosition) {
        transform->SetPosition(position + up);
        lastWritten_ = position;
        wroteTransform_ = true;
    }
    // Height is left out to keep the object upright on slopes. Below 0.001 units per second (1e-6
    // squared) it keeps its facing, as there is no clear direction to turn to.
    const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
    if (updateRotation && flat.SqrMagnitude() > 1e-6f) {
        const Quaternion facing = Quaternion::LookRotation(flat.Normalized());
        transform->SetRotation(Quaternion::RotateTowards(transform->Rotation(), facing, angularSpeed * deltaTime));
    }
}

void NavMeshAgent::RegisterType(TypeRegistry& registry) {
    registry.Register<NavMeshAgent, Behaviour>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
