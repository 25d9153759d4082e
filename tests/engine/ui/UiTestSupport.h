/*
 * Shared ground for UI tests: a fixture that registers the engine, GUI, rendering and UI types and
 * fixes the screen at 800 x 600, plus helpers to build canvases and rects in code. A test builds
 * its tree, calls Update to bring the canvases up to date without running a frame, then compares
 * corners.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GuiTypes.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"
#include "support/EngineFixture.h"

namespace uitest {

using namespace engine;

// A headless runtime with a screen of a known size and the UI types registered.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& r = TypeRegistry::Get();
        RegisterEngineTypes(r);
        RegisterGuiTypes(r);
        RegisterRenderingTypes(r);
        RegisterUiTypes(r);
        Screen::SetSize(800, 600);
    }

    static Canvas* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<Canvas>();
    }
    // A rect transform under `parent` with its anchors, pivot, position and size.
    static RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 position, Vector2 size) {
        // The rect transform replaces the object's first transform before parenting, so the parent
        // link and the values land on the one returned.
        GameObject* go = GameObject::Create(name);
        auto* rt = go->ReplaceTransform<RectTransform>();
        rt->SetParent(parent, false);
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        // This adds to the span between the anchors: under a 400-wide parent, anchors 0 and 0.5
        // with size 0 give a width of 200.
        rt->SetSizeDelta(size);
        return rt;
    }
    // Both anchors sit at the parent's centre and span nothing, so `size` is the rect's real size
    // whatever the parent measures.
    static RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 size) {
        return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    }
    static void Update() { Canvas::ForceUpdateCanvases(); }
};

// Compares two opposite corners, 0 (lower left) and 2 (upper right), which settle an unrotated
// rect.
inline void ExpectCorners(const RectTransform* rt, Vector2 lowerLeft, Vector2 upperRight, const std::string& what) {
    const auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, lowerLeft.x, 0.01f) << what;
    EXPECT_NEAR(c[0].y, lowerLeft.y, 0.01f) << what;
    EXPECT_NEAR(c[2].x, upperRight.x, 0.01f) << what;
    EXPECT_NEAR(c[2].y, upperRight.y, 0.01f) << what;
}

}  // namespace uitest
