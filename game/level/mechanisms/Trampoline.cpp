/*
 * Fixes a walker's jump once at the start and hands it out on request afterwards. Start sets the
 * two end points and the direction between them, and GetJumpInformation packs these with a height
 * profile built from the same points. Moving the trampoline or its target after Start leaves the
 * jump as it was.
 */
#include "game/level/mechanisms/Trampoline.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/JumpInformation.h"
#include "game/characters/walker/JumpTarget.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"
#include "game/common/JumpParabola.h"

using engine::Vector3;

// The floor's height under a point; a point over no floor keeps its own height, since a height of nothing would
// send the walker nowhere.
float Trampoline::GroundHeight(const Vector3& point, const char* what) const {
    const float ground = Grid::GetHeight(point);
    if (std::isfinite(ground)) return ground;
    engine::Logger::Warning("Trampoline " + GameObject()->name + " has no floor under " + what + ".");
    return point.y;
}

void Trampoline::Start() {
    targetTransform = target ? target->GetTransform() : nullptr;
    // Snapping comes before the position is read, so the start point is that of the snapped
    // trampoline.
    Extensions::SnapWholePosition(Transform());
    const Vector3 p = Transform()->Position();
    StartPosition = {p.x, GroundHeight(p, "its own cell"), p.z};
    if (!targetTransform) {
        engine::Logger::Warning("Trampoline " + GameObject()->name + " has no target; it jumps on the spot.");
        EndPosition = StartPosition;
    } else {
        const Vector3 t = targetTransform->Position();
        EndPosition = {t.x, GroundHeight(t, "its target"), t.z};
    }
    JumpDirection = Extensions::XZFlatten(EndPosition - StartPosition).Normalized();
}

std::function<float(float)> Trampoline::JumpMethodDelegate() const {
    // The arc is captured by value, so the returned function does not depend on this trampoline
    // living on, and a later change of jumpHeight does not reach it. Progress is clamped: t = 1.2
    // gives the height at t = 1.
    const JumpParabola arc(EndPosition.y - StartPosition.y, jumpHeight);
    return [arc](float t) { return arc(engine::Mathf::Clamp01(t)); };
}

std::shared_ptr<JumpInformation> Trampoline::GetJumpInformation(float height) const {
    auto info = std::make_shared<JumpInformation>();
    info->JumpDirection = JumpDirection;
    info->MaximumAddedJumpSpeed = maximumAddedSpeed;
    info->JumpMethodDelegate = JumpMethodDelegate();
    // Both ends are raised by the same height, which keeps their difference equal to the one the
    // profile was built from: 1 and 3 raised by 0.5 become 1.5 and 3.5, still 2 apart.
    info->TrampolineStartPosition = StartPosition + Vector3(0, height, 0);
    info->TrampolineEndPosition = EndPosition + Vector3(0, height, 0);
    info->LerpJump = StartPosition + Vector3(0, height, 0);
    return info;
}

void Trampoline::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Trampoline, Script>("Trampoline")
        .Field("target", &Trampoline::target)
        .Field("jumpHeight", &Trampoline::jumpHeight)
        .Field("maximumAddedSpeed", &Trampoline::maximumAddedSpeed);
}
