#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class TypeRegistry;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
inline constexpr EnumName<LightType> LIGHT_TYPE_NAMES[] = {
    {LightType::Spot, "Spot"}, {LightType::Directional, "Directional"}, {LightType::Point, "Point"}};

// A light of the lit shaders. Directional lights shine along their transform's forward axis; point lights fall
// off to nothing at `range`; spot lights also fade out toward the edge of their cone of `spotAngle` degrees.
// Up to four lights reach a draw: directional ones first, then the strongest others.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    engine::Color color = engine::Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
