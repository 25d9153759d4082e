/*
 * Fixes both ends of a jump at start and hands the jump out on request as a JumpInformation. A
 * target that moves later does not change it, and Start has to run before GetJumpInformation.
 */
#include "game/level/Trampoline.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/characters/JumpInformation.h"
#include "game/characters/JumpTarget.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"
#include "game/common/JumpParabola.h"
#include "engine/core/Logger.h"

using engine::Vector3;

void Trampoline::Start() {
    targetTransform = target ? target->GetTransform() : nullptr;
    // Snap first: StartPosition below is read from the snapped place.
    Extensions::SnapWholePosition(Transform());
    const Vector3 p = Transform()->Position();
    StartPosition = {p.x, Grid::GetHeight(p), p.z};
    if (!targetTransform) {
        engine::Logger::Warning("Trampoline " + GameObject()->name + " has no target; it jumps on the spot.");
        EndPosition = StartPosition;
    } else {
        const Vector3 t = targetTransform->Position();
        EndPosition = {t.x, Grid::GetHeight(t), t.z};
    }
    JumpDirection = Extensions::XZFlatten(EndPosition - StartPosition).Normalized();
}

std::function<float(float)> Trampoline::JumpMethodDelegate() const {
    const JumpParabola arc(EndPosition.y - StartPosition.y, jumpHeight);
    // The arc is captured by value, so the function does not depend on the trampoline's lifetime.
    // A time of 1.2 is clamped to 1 and stays at the end of the arc.
    return [arc](float t) { return arc(engine::Mathf::Clamp01(t)); };
}

std::shared_ptr<JumpInformation> Trampoline::GetJumpInformation(float height) const {
    auto info = std::make_shared<JumpInformation>();
    info->JumpDirection = JumpDirection;
    info->MaximumAddedJumpSpeed = maximumAddedSpeed;
    info->JumpMethodDelegate = JumpMethodDelegate();
    // The same height lifts both ends, so the rise built into the arc still fits.
    info->TrampolineStartPosition = StartPosition + Vector3(0, height, 0);
    info->TrampolineEndPosition = EndPosition + Vector3(0, height, 0);
    info->LerpJump = StartPosition + Vector3(0, height, 0);
    return info;
}
