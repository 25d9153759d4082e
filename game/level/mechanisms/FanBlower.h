#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/EnumNames.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class BlowInformation;

// A placeable fan that blows walkers along its facing over a run of cells. Its range is recomputed every frame
// from what stands in front of it, so moving a block or the fan takes effect on the next frame.
class FanBlower : public Script, public IWalkerFan {
public:
    enum class BlowMethod : int { Lerp = 0, Sigmoid = 1, Power = 2, Cos = 3 };
    static constexpr engine::EnumName<BlowMethod> BLOW_METHOD_NAMES[] = {{BlowMethod::Lerp, "Lerp"},
                                                                         {BlowMethod::Sigmoid, "Sigmoid"},
                                                                         {BlowMethod::Power, "Power"},
                                                                         {BlowMethod::Cos, "Cos"}};

    static constexpr float COLLIDER_REDUCTION = 0.2f;
    // How far above the fan's pivot (half a unit above the floor) it looks for solids in its way: 1.1 above the
    // floor, over a box and under a block's top.
    static constexpr float SOLID_RAY_RISE = 0.6f;
    static constexpr float E = 2.7182817f;

    FanBlower();

    std::array<std::function<float(float)>, 4> blowMethodDelegates;
    engine::Vector3 blockSize{1, 1, 1};
    // Kept for the level editors' preview; the game recomputes every frame regardless.
    bool DoCalculationsInEditor = true;
    int solidObjectLayer = 0;
    int otherFanLayer = 0;
    BlowMethod blowMethod = BlowMethod::Lerp;
    int range = 2;
    float maximumAddedSpeed = 2.0f;

    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
    engine::Vector3 BlowDirection;
    int CurrentRange = 0;
    int SolidObjectRange = 0;
    int OtherFanRange = 0;
    // The cells on which a walker is caught, nearest to the fan first. The route preview reads them.
    std::vector<engine::Vector3> validPositions;

    // The pipe animation starts after a random part of its clip, so the fans of a level run out of step.
    float startTime = 0.0f;
    float timer = 0.0f;
    bool hasStarted = false;
    engine::Ref<engine::Animation> pipeAnimation;

    const std::function<float(float)>& BlowMethodDelegate() const {
        return blowMethodDelegates[static_cast<size_t>(blowMethod)];
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    void CalculateAll();
    // A new record for a walker at `position` whose body is `height` above the ground. A caught cell over no
    // floor keeps the walker at his own height.
    std::shared_ptr<BlowInformation> GetBlowInformation(const engine::Vector3& position, float height) override;
    engine::Vector3 BlowEnd() const override { return EndPosition; }
    engine::Vector3 BlowHeading() const override { return BlowDirection; }
    bool Blows() const override { return CurrentRange > 0; }

    static float Sigmoid(float t);

private:
    engine::Ref<engine::Transform> blower_wind;
    engine::Ref<engine::Transform> airCollider;
    engine::Ref<engine::BoxCollider> airBoxCollider;
    engine::Ref<engine::BoxCollider> outerBoxCollider;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
