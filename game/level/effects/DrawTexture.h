#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "game/flow/localisation/LocalizedResource.h"

namespace engine {
class TypeRegistry;
}

// Draws a picture, chosen by language when it is localised, stretched over a rectangle of the virtual screen
// given by centre and size in percent, one rectangle for each of the two screen shapes.
class DrawTexture : public engine::Behaviour {
public:
    LocalizedTexture texture;
    engine::Rect texture4x3;
    engine::Rect texture16x10;

    engine::Rect internalTextureRect;

    void Start() override;
    void OnGUI() override;

private:
    void ComputeRect();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
