/*
 * Works out how many cells a fan's air reaches and fits its wind model and colliders to that
 * length. In CalculateAll one ray looks for solids and another for opposing fans; each gives a
 * range in cells, and the smaller becomes CurrentRange. The start, the end and the list of
 * catching cells follow from it. GetBlowInformation reads these results for a walker, so
 * CalculateAll must have run before it.
 */
#include "game/level/mechanisms/FanBlower.h"

#include <cmath>
#include <limits>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/walker/BlowInformation.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"

using engine::Vector3;

FanBlower::FanBlower() {
    // The order must follow the values of BlowMethod, which BlowMethodDelegate uses as the index.
    // Each curve falls from 1 at t = 0 to 0 at t = 1; at t = 0.25 they give 0.75, about 0.95,
    // about 0.94 and about 0.85.
    blowMethodDelegates = {
        [](float t) { return 1.0f - t; },
        [](float t) { return 1.0f - Sigmoid(t); },
        [](float t) { return 1.0f - t * t; },
        [](float t) { return (std::cos(engine::Mathf::PI * engine::Mathf::Clamp01(t)) + 1.0f) * 0.5f; },
    };
}

// A logistic curve through 0.5 at t = 0.5. The formula alone would give about 0.0025 at t = 0, so
// both ends are returned exactly.
float FanBlower::Sigmoid(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return 1.0f / (std::pow(E, -(12.0f * t - 6.0f)) + 1.0f);
}

void FanBlower::Awake() {
    engine::Transform* self = Transform();
    blower_wind = Extensions::GetChild(self, "blower_wind");
    airCollider = Extensions::GetChild(self, "AirCollider");
    if (airCollider) airBoxCollider = airCollider->GetGameObject()->GetComponent<engine::BoxCollider>();
    if (engine::Transform* outer = Extensions::GetChild(self, "FanCollider"))
        outerBoxCollider = outer->GetGameObject()->GetComponent<engine::BoxCollider>();
    pipeAnimation = GameObject()->GetComponentInChildren<engine::Animation>(true);
    engine::Animation* pipe = pipeAnimation.Get();
    const engine::AnimationClip* clip = pipe ? pipe->clip.Get() : nullptr;
    startTime = clip ? engine::Random::Range(0.0f, clip->length) : 0.0f;
    hasStarted = false;
    timer = engine::Time::Now();
    Extensions::Snap(self);
}

void FanBlower::Start() { CalculateAll(); }

void FanBlower::Update() {
    CalculateAll();
    engine::Animation* pipe = pipeAnimation.Get();
    if (!pipe) return;
    if (!hasStarted) {
        if (engine::Time::Now() - timer > startTime) {
            hasStarted = true;
            pipe->Play();
        }
    } else if (!pipe->IsPlaying()) {
        pipe->Play();
    }
}

void FanBlower::CalculateAll() {
    engine::Transform* self = Transform();
    const Vector3 position = self->Position();

    // What a solid object in front leaves of the range. The ray runs between a box's top (a unit above the
    // floor) and a block's (1.2): blocks stop the wind, a box never does, however it was set down.
    engine::RaycastHit hit;
    // The ray is one unit longer than the range, so that a solid standing just past the last cell
    // of air is noticed too.
    const bool solidAhead =
        engine::Physics::Raycast(position + Vector3::Up() * SOLID_RAY_RISE, BlowDirection, hit,
                                 blockSize.z * 0.5f + static_cast<float>(range + 1), solidObjectLayer);
    // For a one-unit fan and a solid face 2.5 units ahead, the hit lies about 2.57 from the pivot,
    // the ray's rise included; less 1 this rounds to 2 free cells.
    SolidObjectRange = solidAhead ? engine::Mathf::RoundToInt((hit.point - position).Magnitude() - blockSize.z) : range;

    if (outerBoxCollider) {
        // The box begins at the fan's front face and covers the free cells. The upward shift keeps
        // its underside half a unit below the pivot for any blockSize.y.
        outerBoxCollider->SetCenter(Vector3(0, 0, 1) * (blockSize.z * 0.5f + SolidObjectRange * 0.5f) +
                                    Vector3(0, 1, 0) * ((blockSize.y - 1.0f) * 0.5f));
        outerBoxCollider->SetSize({blockSize.x, blockSize.y, static_cast<float>(SolidObjectRange)});
    }

    // An opposing fan meets this one half way.
    OtherFanRange = range;
    for (const engine::RaycastHit& other :
         engine::Physics::RaycastAll(position, BlowDirection, blockSize.z * 0.5f + range, otherFanLayer)) {
        engine::Transform* top = Extensions::GetTopLevelTransform(other.collider);
        FanBlower* fan = top ? top->GetGameObject()->GetComponent<FanBlower>() : nullptr;
        // Fans blowing in other directions are passed over, and the first match ends the search.
        if (fan && fan->BlowDirection == -BlowDirection) {
            OtherFanRange =
                engine::Mathf::RoundToInt((other.point - (position + BlowDirection * blockSize.z * 0.5f)).Magnitude());
            break;
        }
    }

    if (range >= 0) {
        BlowDirection = Grid::GetNearestGridDirection(self->Forward());
        CurrentRange = std::min(SolidObjectRange, OtherFanRange);
        StartPosition = position + self->Forward() * (blockSize.z * 0.5f + 0.5f);
        // The blow sets him down on the cell past the air, unless a solid stands there: then on the last cell of
        // air, or he would be carried against the solid for ever.
        const bool solidPastAir = solidAhead && SolidObjectRange <= OtherFanRange && CurrentRange > 0;
        // StartPosition is already the first cell of air, so CurrentRange steps lead one cell past
        // the last. With 2 cells of air that is the third cell, or the second if a solid stands in
        // the third.
        EndPosition = StartPosition + BlowDirection * static_cast<float>(CurrentRange - (solidPastAir ? 1 : 0));
    }

    if (blower_wind) {
        Vector3 scale = blower_wind->LocalScale();
        // Air that is cut short gets one unit more: with range 3, full air gives a scale of 2.5,
        // and air cut to 2 cells gives 2.5 as well.
        scale.y = std::max(0.0f, CurrentRange - 0.5f + (CurrentRange < range ? 1.0f : 0.0f));
        blower_wind->SetLocalScale(scale);
    }

    if (airBoxCollider) {
        // The near end stays at the fan's front face and COLLIDER_REDUCTION comes off the far end:
        // with 2 cells and a one-unit fan the box runs from 0.5 to 2.3.
        airBoxCollider->SetCenter(Vector3(0, 0, 1) * (blockSize.z * 0.5f + std::max(CurrentRange * 0.5f - 0.1f, 0.0f)) +
                                  Vector3(0, 1, 0) * ((blockSize.y - 1.0f) * 0.5f));
        const Vector3 size{blockSize.x, blockSize.y * 0.5f, std::max(CurrentRange - COLLIDER_REDUCTION, 0.0f)};
        airBoxCollider->SetSize(size);
        // Without air the box has no depth, so it is switched off rather than left as a flat one.
        airBoxCollider->SetEnabled(!engine::Mathf::Approximately(Extensions::GetVolume(size), 0.0f));
    }

    validPositions.clear();
    for (int j = 0; j < CurrentRange; ++j)
        validPositions.push_back(StartPosition + BlowDirection * static_cast<float>(j));
}

// Needs at least one catching cell, which Blows() tells; with an empty list `closest` keeps its
// initial value. The blow starts at the cell's own x and z, not at the walker's.
std::shared_ptr<BlowInformation> FanBlower::GetBlowInformation(const Vector3& position, float height) {
    Vector3 closest;
    float best = std::numeric_limits<float>::infinity();
    for (const Vector3& cell : validPositions) {
        const float d = Extensions::XZSquareMagnitude(cell, position);
        if (d <= best) {  // on a tie the cell farther from the fan wins
            best = d;
            closest = cell;
        }
    }
    const float ground = Grid::GetHeight(closest);
    float y = ground + height;
    if (!std::isfinite(y)) {
        // Without a floor the walker would be sent to no height at all and vanish.
        engine::Logger::Warning("Fan " + GameObject()->name +
                                " catches a walker over a cell without floor; it keeps its height.");
        y = position.y;
    }
    auto info = std::make_shared<BlowInformation>(this, y);
    info->BlowDirection = BlowDirection;
    info->BlowerStartPosition = {closest.x, y, closest.z};
    info->BlowMethodDelegate = BlowMethodDelegate();
    info->MaximumAddedBlowSpeed = maximumAddedSpeed;
    return info;
}

void FanBlower::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<BlowMethod>("FanBlower.BlowMethod", BLOW_METHOD_NAMES);
    registry.Register<FanBlower, Script>("FanBlower")
        .Field("blockSize", &FanBlower::blockSize)
        .Field("DoCalculationsInEditor", &FanBlower::DoCalculationsInEditor)
        .Field("solidObjectLayer", &FanBlower::solidObjectLayer)
        .Field("otherFanLayer", &FanBlower::otherFanLayer)
        .Field("blowMethod", &FanBlower::blowMethod)
        .Field("range", &FanBlower::range)
        .Field("maximumAddedSpeed", &FanBlower::maximumAddedSpeed);
}
