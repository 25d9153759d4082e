#pragma once

#include <functional>
#include <memory>

#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class JumpInformation;
class JumpTarget;

// Launches a walker that steps on it in a parabola onto its target's cell. The positions are taken once, at
// the first frame.
class Trampoline : public Script, public IWalkerTrampoline {
public:
    engine::Ref<JumpTarget> target;
    float jumpHeight = 5.0f;
    float maximumAddedSpeed = 2.0f;

    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
    engine::Vector3 JumpDirection;

    void Start() override;

    // A new height profile over the jump's progress t: 0 at t = 0, the height difference at t = 1, apex
    // jumpHeight half way for a level jump.
    std::function<float(float)> JumpMethodDelegate() const;
    std::shared_ptr<JumpInformation> GetJumpInformation(float height) const override;
    engine::Vector3 JumpStart() const override { return StartPosition; }
    engine::Vector3 JumpEnd() const override { return EndPosition; }

private:
    float GroundHeight(const engine::Vector3& point, const char* what) const;

    engine::Ref<engine::Transform> targetTransform;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
