/*
 * Draws a picture in a rectangle that is worked out in Start and again only when the screen
 * changes, so OnGUI normally reuses the stored one.
 */
#include "game/level/effects/DrawTexture.h"

#include "engine/gui/GUI.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/ui/layout/GUIScaleUtility.h"

void DrawTexture::Start() { ComputeRect(); }

void DrawTexture::ComputeRect() {
    internalTextureRect = GUIScaleUtility::GetRectFromCenterPercentage(
        GUIScaleUtility::Aspect == SupportedAspect::A4x3 ? texture4x3 : texture16x10);
}

void DrawTexture::OnGUI() {
    // Comes before the change check and before ComputeRect reads the aspect.
    GUIScaleUtility::Update();
    if (GUIScaleUtility::ScreenChanged()) ComputeRect();
    // Pictures drawn over the GUI are plain textures; a language may name none, and then nothing is drawn.
    if (auto* picture = dynamic_cast<engine::Texture2D*>(texture.Value()))
        engine::GUI::DrawTexture(internalTextureRect, picture);
}

void DrawTexture::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DrawTexture, Behaviour>("DrawTexture")
        .Field("texture", &DrawTexture::texture)
        .Field("texture4x3", &DrawTexture::texture4x3)
        .Field("texture16x10", &DrawTexture::texture16x10);
}
