/*
 * Tests for the geometry of rectangles in a canvas: anchors, pivots, offsets, canvas scaling, size
 * notifications, reparenting, copying and canvases drawn through a camera. Most build a small
 * tree, call Update to bring the canvas in line with the screen, and compare world corners with
 * values worked out by hand. Unless a test sets the screen itself, the expected numbers rest on
 * 800 by 600 pixels. SizeProbe counts callbacks and, being a UI component, also serves to make a
 * plain object into a UI element.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/UIBehaviour.h"

namespace uitest {

class RectTransformTest : public UiTest {};

// Counts the dimension-changed calls its object gets.
class SizeProbe : public UIBehaviour {
public:
    int changes = 0;
    int parentChanges = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
    void OnTransformParentChanged() override { ++parentChanges; }
};

TEST_F(RectTransformTest, AnchorsAndPivotsGiveTheWorldCornersOnEveryScreenSize) {
    struct Case {
        const char* what;
        // The size is added to the span between the anchors: with equal anchors it is the full
        // size, with stretched anchors a negative value leaves a margin.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // Expected corners as fractions of the screen plus pixels.
        Vector2 lowerLeftFraction, lowerLeftPixels, upperRightFraction, upperRightPixels;
    };
    // The lower left corner is the anchor point plus position minus pivot times size. The margin
    // case has size -20 and pivot 0.5, so 10 pixels go on each side: 10, 10 to 790, 590 on an 800
    // by 600 screen. The corner box ends 20 pixels in from the upper right and reaches back 100
    // and 40 from there, hence -120 and -60. The bottom bar loses 40 of the width, 20 on each
    // side, and runs from 8 to 38 in height.
    const Case cases[] = {
        {"stretched with a 10 px margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {0, 0},
         {10, 10},
         {1, 1},
         {-10, -10}},
        {"centred box, pivot at its lower left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {5, 5},
         {100, 50},
         {0.5f, 0.5f},
         {5, 5},
         {0.5f, 0.5f},
         {105, 55}},
        {"upper right corner, pivot there too",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {100, 40},
         {1, 1},
         {-120, -60},
         {1, 1},
         {-20, -20}},
        {"bottom bar across the width",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 8},
         {-40, 30},
         {0, 0},
         {20, 8},
         {1, 0},
         {-20, 38}},
        {"left half, pivot at the centre, moved",
         {0, 0},
         {0.5f, 1},
         {0.5f, 0.5f},
         {3, -4},
         {0, 0},
         {0, 0},
         {3, -4},
         {0.5f, 1},
         {3, -4}},
    };
    // Wide and tall screens together show that the fractions and the pixels are applied
    // separately; one size alone could hide a mix-up.
    const Vector2 screens[] = {{800, 600}, {1920, 1080}, {600, 1024}};
    for (const Vector2& screen : screens) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Canvas* canvas = MakeCanvas();
        for (const Case& c : cases) {
            RectTransform* rt =
                MakeRect(canvas->GetTransform(), c.what, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            Update();
            const std::string what =
                std::string(c.what) + " on " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            ExpectCorners(rt, Vector2::Scale(c.lowerLeftFraction, screen) + c.lowerLeftPixels,
                          Vector2::Scale(c.upperRightFraction, screen) + c.upperRightPixels, what);
        }
        // The canvas is rebuilt for each screen size, so no result carries over from the previous
        // one.
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(RectTransformTest, ScalersSetTheCanvasScaleForTheScreen) {
    struct Case {
        const char* what;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float dpi;
        float expected;
    };
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    // The reference is 800 by 600, so a 1600 by 900 screen has ratios 2 and 1.5. The halfway case
    // has ratios 2 and 4, and the mean of their logarithms gives sqrt(2 * 4), about 2.83, where a
    // plain average would give 3. Physical size counts 72 points to the inch: 144 / 72 is 2, and a
    // density of 0 falls back to 96.
    const Case cases[] = {
        {"constant pixel size", M::ConstantPixelSize, S::MatchWidthOrHeight, 0, {1600, 900}, 96, 1.5f},
        {"follow the width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1600, 900}, 96, 2.0f},
        {"follow the height", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, {1600, 900}, 96, 1.5f},
        {"halfway in log space",
         M::ScaleWithScreenSize,
         S::MatchWidthOrHeight,
         0.5f,
         {1600, 2400},
         96,
         std::sqrt(8.0f)},
        {"expand takes the smaller ratio", M::ScaleWithScreenSize, S::Expand, 0, {1600, 900}, 96, 1.5f},
        {"shrink takes the larger ratio", M::ScaleWithScreenSize, S::Shrink, 0, {1600, 900}, 96, 2.0f},
        {"points on a 144 dpi screen", M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0, {800, 600}, 144, 2.0f},
        {"no density known: the fallback",
         M::ConstantPhysicalSize,
         S::MatchWidthOrHeight,
         0,
         {800, 600},
         0,
         96.0f / 72.0f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Screen::SetDpi(c.dpi);
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        // Given to the scaler in all cases, though only the constant pixel size case takes its
        // result from it.
        scaler->scaleFactor = 1.5f;
        scaler->referenceResolution = {800, 600};
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.matchWidthOrHeight;
        RectTransform* full = MakeRect(canvas->GetTransform(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        RectTransform* box = MakeRect(canvas->GetTransform(), "Box", {100, 100});
        Update();
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f) << c.what;
        // The canvas still covers the screen; a fixed-size element grows with the scale.
        ExpectCorners(full, {0, 0}, c.screen, c.what);
        const auto corners = box->GetWorldCorners();
        // A box of 100 units covers 200 pixels at scale 2, while the stretched rectangle keeps to
        // the screen's edges.
        EXPECT_NEAR(corners[2].x - corners[0].x, 100 * c.expected, 0.01f) << c.what;
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(RectTransformTest, SizesOffsetsAndParentEdges) {
    Canvas* canvas = MakeCanvas();
    // On the 800 by 600 screen the panel is 600 by 500, from 100, 50 to 700, 550. The child's
    // anchors cover its middle half across, 250 to 550, hence the width of 300.
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-200, -100});
    RectTransform* rt = MakeRect(panel, "Child", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {}, {});
    Update();
    EXPECT_FLOAT_EQ(panel->GetRect().width, 600);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 300);

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 267);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 267);
    // The anchors stay put and the size delta takes up the difference: 267 - 300 is -33.
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, -33);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 267);
    EXPECT_FLOAT_EQ(rt->GetRect().height, 267);

    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-30, -40));
    // The offsets are measured from the anchor corners 250, 50 and 550, 550, which gives 260, 70
    // to 520, 510. The sizes set above no longer count.
    ExpectCorners(rt, {100 + 150 + 10, 50 + 20}, {100 + 450 - 30, 550 - 40}, "offsets from the anchors");

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
    // Each call settles one axis: the top edge fixes the height range at 495 to 535, the right
    // edge the width range at 635 to 695. Both insets are measured from the panel's edges, not
    // from the screen's.
    ExpectCorners(rt, {700 - 5 - 60, 550 - 15 - 40}, {700 - 5, 550 - 15}, "inset from the top right");
}

TEST_F(RectTransformTest, DimensionChangesReachTheElementAndItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* child = MakeRect(panel, "Child", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {});
    RectTransform* fixed = MakeRect(panel, "Fixed", {50, 50});
    auto* panelProbe = panel->GetGameObject()->AddComponent<SizeProbe>();
    auto* childProbe = child->GetGameObject()->AddComponent<SizeProbe>();
    auto* fixedProbe = fixed->GetGameObject()->AddComponent<SizeProbe>();
    int events = 0;
    Update();
    child->dimensionsChanged += Delegate<>::Callable([&] { ++events; });
    // Building the tree and the first Update may already have called the probes, so counting
    // starts only now. The event handler is added after that Update for the same reason.
    panelProbe->changes = childProbe->changes = fixedProbe->changes = 0;

    panel->SetSizeDelta({-100, -100});
    // No Update comes before these checks: the notification has to go out within the setter.
    EXPECT_EQ(panelProbe->changes, 1);
    EXPECT_EQ(childProbe->changes, 1) << "a stretched child changes with its parent";
    EXPECT_EQ(events, 1);
    EXPECT_EQ(fixedProbe->changes, 0) << "a fixed-size child only moves";
    panel->SetAnchoredPosition({30, 0});
    EXPECT_EQ(panelProbe->changes, 1) << "moving is not a change of size";

    Screen::SetSize(1024, 768);
    Update();
    // The panel and the child are stretched, so the new screen size passes down through both
    // without any setter being called on them.
    EXPECT_EQ(childProbe->changes, 2) << "a new screen size reaches the stretched child";
    // The panel is now 1024 - 100 = 924 by 668 and was moved 30 to the right, so it starts at 80,
    // 50. The child takes its full width, up to 1004, and the lower half of its height, 334.
    ExpectCorners(child, {80, 50}, {1004, 50 + 334}, "after the screen changed");
}

TEST_F(RectTransformTest, ParentChangesAndOutsideWritesKeepWhatTheCallerMeant) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas->GetTransform(), "A", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform* b = MakeRect(canvas->GetTransform(), "B", {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {300, 300});
    // A covers 100 to 300 on both axes and B covers 450, 250 to 750, 550. The item sits 10 to the
    // right of A's centre, at 210, 200. The parents differ in size and pivot, so a mistake in
    // converting between them would show.
    RectTransform* item = MakeRect(a, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {20, 20});
    auto* probe = item->GetGameObject()->AddComponent<SizeProbe>();
    Update();
    const Vector3 world = item->GetWorldCorners()[0];

    item->SetParent(b, true);
    EXPECT_EQ(item->GetWorldCorners()[0], world) << "a move that keeps the world pose keeps the corners";
    EXPECT_EQ(probe->parentChanges, 1);

    item->SetParent(a, false);
    // Under B the item's unchanged world centre 210, 200 was measured from B's centre 600, 400,
    // giving -390, -200. The move back without keeping the world pose carries that value over
    // unchanged.
    EXPECT_EQ(item->AnchoredPosition(), Vector2(-390, -200)) << "the pose was kept in B's terms";
    item->SetAnchoredPosition({10, 0});
    item->SetParent(b, false);
    EXPECT_EQ(item->AnchoredPosition(), Vector2(10, 0)) << "a local move keeps the anchored position";

    item->SetLocalPosition({0, 0, 0});
    // A local position is measured from the parent's pivot, which for B is its upper right corner.
    // Zero thus puts the item at 750, 550, which is 150, 150 from the anchors at B's centre.
    EXPECT_EQ(item->AnchoredPosition(), Vector2(150, 150)) << "a local position written from outside is taken back";
}

TEST_F(RectTransformTest, CopiesAndCodeBuiltElementsGetTheirRectTransforms) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas->GetTransform(), "List", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* item = MakeRect(list, "Item", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 30});
    // Passing false keeps the copy's local values, so under the same parent it should land exactly
    // on the original.
    GameObject* copy = Instantiate(item->GetGameObject(), list, false);
    auto* copied = dynamic_cast<RectTransform*>(copy->GetTransform());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(copied->SizeDelta(), Vector2(-20, 30));
    EXPECT_EQ(copied->AnchoredPosition(), Vector2(0, -10));
    // The top edge is 10 below the list's top and the item is 30 high, so it spans 560 to 590. A
    // width delta of -20 leaves 10 on both sides.
    ExpectCorners(copied, {10, 600 - 40}, {790, 590}, "the copy sits where the original does");

    // A UI component on a plain object puts a rect transform in its place, keeping the object's place.
    GameObject* plain = GameObject::Create("Plain");
    plain->GetTransform()->SetParent(list, false);
    plain->GetTransform()->SetLocalPosition({5, 6, 0});
    plain->AddComponent<SizeProbe>();
    // The transform is fetched again after adding the component, because the object's former one
    // has been replaced.
    auto* made = dynamic_cast<RectTransform*>(plain->GetTransform());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Parent(), list);
    // The list's pivot is its centre, so a local position reads the same as a distance from
    // centred anchors.
    EXPECT_EQ(made->AnchoredPosition(), Vector2(5, 6));
}

TEST_F(RectTransformTest, ACameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
    // The camera object is not moved or turned, so the view is centred on the origin and the plane
    // distance appears directly as z.
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    RectTransform* full = MakeRect(canvas->GetTransform(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Update();
    const auto c = full->GetWorldCorners();
    // The orthographic size is half the view's height, 5. The half width follows from the screen's
    // shape: 5 * 800 / 600 is about 6.67 world units.
    const float halfWidth = 5.0f * 800.0f / 600.0f;
    EXPECT_NEAR(c[0].x, -halfWidth, 1e-3f);
    EXPECT_NEAR(c[0].y, -5, 1e-3f);
    EXPECT_NEAR(c[2].x, halfWidth, 1e-3f);
    EXPECT_NEAR(c[2].y, 5, 1e-3f);
    EXPECT_NEAR(c[0].z, 10, 1e-3f);
    // Projecting the corner back ties the world units to pixels: the canvas's upper right corner
    // has to land on the screen's.
    const Vector3 screen = camera->WorldToScreenPoint(c[2]);
    EXPECT_NEAR(screen.x, 800, 0.01f);
    EXPECT_NEAR(screen.y, 600, 0.01f);
}

}  // namespace uitest
