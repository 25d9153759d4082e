#include "UiTestSupport.h"

#include "engine/rendering/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRaycast.h"

namespace uitest {

class UiDrawAndHitTest : public UiTest {
protected:
    Image* MakeImage(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
        RectTransform* rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, position, size);
        return rt->GetGameObject()->AddComponent<Image>();
    }
    std::vector<std::string> HitNames(Vector2 point) {
        std::vector<UiRaycastHit> hits;
        UiRaycast::RaycastAll(point, hits);
        std::vector<std::string> names;
        for (const UiRaycastHit& h : hits) names.push_back(h.graphic->GetGameObject()->name);
        return names;
    }
    const std::vector<UiDrawBatch>& Batches() {
        Frames(1);
        return static_cast<RecordingUiRenderer&>(UiSystem::Get().Renderer()).Batches();
    }
    using Names = std::vector<std::string>;
};

TEST_F(UiDrawAndHitTest, HitsFollowTheDrawingOrderAndWhatMayBeHit) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(canvas->GetTransform(), "Back", {0, 0}, {400, 400});
    Image* front = MakeImage(canvas->GetTransform(), "Front", {100, 100}, {100, 100});
    Image* child = MakeImage(back->GetTransform(), "Child", {50, 50}, {100, 100});
    Update();
    EXPECT_EQ(HitNames({120, 120}), (Names{"Front", "Child", "Back"})) << "later siblings and children are in front";
    EXPECT_EQ(HitNames({300, 300}), (Names{"Back"}));
    EXPECT_EQ(HitNames({500, 500}), Names{});

    front->raycastTarget = false;
    child->SetEnabled(false);
    EXPECT_EQ(HitNames({120, 120}), (Names{"Back"})) << "no raycast target, disabled";
    front->raycastTarget = true;
    child->SetEnabled(true);

    // Two canvases: the higher sorting order is hit first, whatever the hierarchy says.
    Canvas* top = MakeCanvas("Top");
    top->sortingOrder = 5;
    MakeImage(top->GetTransform(), "Popup", {110, 110}, {10, 10});
    EXPECT_EQ(HitNames({115, 115}), (Names{"Popup", "Front", "Child", "Back"}));

    // Detached from every canvas: neither drawn nor hit.
    front->GetTransform()->SetParent(nullptr, true);
    EXPECT_EQ(HitNames({150, 150}), (Names{"Child", "Back"}));
    EXPECT_EQ(front->Depth(), -1);
}

TEST_F(UiDrawAndHitTest, CanvasGroupsBlockRaycastsAndFadeTheirSubtree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Image* button = MakeImage(panel, "Button", {10, 10}, {100, 40});
    RectTransform* inner = MakeRect(panel, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Image* badge = MakeImage(inner, "Badge", {20, 20}, {10, 10});
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->GetGameObject()->AddComponent<CanvasGroup>();
    Update();
    EXPECT_EQ(HitNames({25, 25}), (Names{"Badge", "Button"}));

    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({25, 25}), Names{}) << "the group and every group below it";
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(HitNames({25, 25}), (Names{"Badge"})) << "unless a group below ignores its parents";
    EXPECT_FALSE(CanvasGroup::RaycastsAllowed(button->GetTransform()));
    EXPECT_TRUE(CanvasGroup::RaycastsAllowed(badge->GetTransform()));

    group->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    innerGroup->ignoreParentGroups = false;
    button->SetColor({1, 1, 1, 0.8f});
    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 1u) << "untextured graphics share one batch";
    ASSERT_EQ(batches[0].vertices.size(), 12u);
    EXPECT_NEAR(batches[0].vertices[0].color.a, 0.4f, 1e-5f) << "colour alpha times the group's";
    EXPECT_NEAR(batches[0].vertices[6].color.a, 0.25f, 1e-5f) << "groups multiply";
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(badge->GetTransform()), 0.25f);

    group->alpha = 0;
    EXPECT_TRUE(Batches().empty()) << "nothing drawn at alpha 0";
}

TEST_F(UiDrawAndHitTest, MasksClipDrawingAndHits) {
    Canvas* canvas = MakeCanvas();
    Image* viewport = MakeImage(canvas->GetTransform(), "Viewport", {100, 100}, {200, 100});
    auto* mask = viewport->GetGameObject()->AddComponent<Mask>();
    Image* item = MakeImage(viewport->GetTransform(), "Item", {150, 0}, {200, 50});
    Image* free = MakeImage(viewport->GetTransform(), "Free", {150, 0}, {200, 50});
    free->maskable = false;
    Update();
    EXPECT_EQ(HitNames({280, 120}), (Names{"Free", "Item", "Viewport"}));
    EXPECT_EQ(HitNames({320, 120}), (Names{"Free"})) << "outside the mask only the unmasked graphic is hit";

    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped) << "the viewport and its masked child";
    EXPECT_EQ(batches[0].clipRect.x, 100);
    EXPECT_EQ(batches[0].clipRect.width, 200);
    EXPECT_EQ(batches[0].vertices.size(), 12u);
    EXPECT_FALSE(batches[1].clipped);

    mask->showMaskGraphic = false;
    EXPECT_EQ(Batches()[0].vertices.size(), 6u) << "the mask's own graphic is hidden";
    (void)item;
}

TEST_F(UiDrawAndHitTest, BatchesFollowCanvasSortOrderAndTextures) {
    Texture2D* picture = Texture2D::Create(4, 4);
    Canvas* hud = MakeCanvas("Hud");
    hud->sortingOrder = 2;
    Canvas* menu = MakeCanvas("Menu");
    Image* a = MakeImage(hud->GetTransform(), "A", {0, 0}, {10, 10});
    auto* raw = MakeRect(menu->GetTransform(), "Raw", {10, 10})->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(picture);
    MakeImage(menu->GetTransform(), "B", {0, 0}, {10, 10});
    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, picture) << "the lower canvas first";
    EXPECT_EQ(batches[1].texture, nullptr) << "then B and the hud's A, one batch in that order";
    ASSERT_EQ(batches[1].vertices.size(), 12u);
    EXPECT_NEAR(batches[1].vertices[6].position.x, 0, 1e-4f) << "A is at the screen's corner";
    EXPECT_EQ(a->Depth(), 2);
    EXPECT_EQ(UiSystem::Get().LastFrame().graphics, 3);
    // Overlay positions are screen pixels: the picture's centre is the screen's.
    const Vector4 clip = batches[0].viewProjection * Vector4(400, 300, 0, 1);
    EXPECT_NEAR(clip.x, 0, 1e-5f);
    EXPECT_NEAR(clip.y, 0, 1e-5f);
}

}  // namespace uitest
