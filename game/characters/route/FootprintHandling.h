#pragma once

#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// One footprint decal of the route preview: its picture shows the turn the sleepwalker makes on its cell.
class FootprintHandling : public Script {
public:
    enum class FootprintDirection : int { Forward = 0, Right = 1, Back = 2, Left = 3 };

    engine::Ref<engine::Texture2D> straightFeet;
    engine::Ref<engine::Texture2D> turnLeftFeet;
    engine::Ref<engine::Texture2D> turnRightFeet;
    engine::Ref<engine::Texture2D> turnBackFeet;
    // The first renderer in the decal.
    engine::Ref<engine::Renderer> cacheRenderer;

    void SetFeet(FootprintDirection direction);
    // Shows or hides the decal's renderer.
    void SetActive(bool active);
    // The material's "_Opacity".
    void SetAlpha(float alpha);

    FootprintDirection Feet() const { return feet; }
    bool IsShown() const;
    float Alpha() const;

    void Awake() override;

private:
    engine::Renderer* DecalRenderer();
    FootprintDirection feet = FootprintDirection::Forward;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
