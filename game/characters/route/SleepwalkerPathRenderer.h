#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/meshes/LineRenderer.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class EntityMovement;

// A developers' view of the sleepwalker's way: his straight-line path traced with its turns at blocks, jumps
// over trampolines, blows along fans and drops into gaps, as line segments redrawn every `updateTimeSec` while
// `debug` is set.
class SleepwalkerPathRenderer : public Script {
public:
    // A trace that keeps turning without getting anywhere (walled in, trampolines aimed at each other) ends here.
    static constexpr int MAX_SEGMENTS = 64;

    bool debug = true;
    float previewDistance = 100.0f;
    float updateTimeSec = 0.1f;
    float checkInterval = 0.5f;
    float modelRadius = 0.5f;
    float timer = 0.0f;
    engine::Ref<engine::Transform> modelTransform;
    // The segments: start[k] to end[k].
    std::vector<engine::Vector3> start;
    std::vector<engine::Vector3> end;
    int objectMask = 0;
    engine::Ref<EntityMovement> movement;

    // Traces from `position` along `forward` (snapped to the grid) over `distance`, adding the segments.
    void DrawPath(const engine::Vector3& position, engine::Vector3 forward, float distance);
    // The direction turned down to the grid direction below its angle in the ground plane, its height kept.
    static void RoundVector(engine::Vector3& direction);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Add(const engine::Vector3& from, const engine::Vector3& to);
    void ShowLines();
    engine::Vector3 ModelForward() const;
    engine::Vector3 ModelDown() const;
    engine::Vector3 ModelUp() const;

    engine::Ref<engine::GameObject> lines;
    std::vector<engine::Ref<engine::LineRenderer>> lineRenderers;
    engine::Ref<engine::Material> lineMaterial;
    bool warnedCircles = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
