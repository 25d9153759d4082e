/*
 * Checks that the UI is drawn and hit in the same order and the same places. The tests build small
 * canvases on an 800 x 600 screen and then look at two results: the names under a point, front to
 * back, from the ray cast, and the batches a recording renderer received in the last frame, back
 * to front. Batches() runs a frame itself, while HitNames() looks at the tree as it stands, which
 * lets tests see whether a change counts at once. The cases go from plain overlap through groups,
 * masks, scrolling and batching to camera canvases, fades and particles.
 */
#include "UiTestSupport.h"

#include <functional>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/textures/GlyphAtlas.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/ParticleSystemGraphic.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/events/UiRaycast.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"

namespace uitest {

class UiDrawAndHitTest : public UiTest {
protected:
    // Anchored at the parent's lower left corner, so positions add up down the tree: a child at
    // {50, 50} in a parent at {100, 100} begins at (150, 150).
    Image* MakeImage(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
        RectTransform* rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, position, size);
        return rt->GetGameObject()->AddComponent<Image>();
    }
    // Names of the graphics under a screen point, the front one first. No frame is run, so the
    // result shows the state right after a change.
    std::vector<std::string> HitNames(Vector2 point) {
        std::vector<UiRaycastHit> hits;
        UiRaycast::RaycastAll(point, hits);
        std::vector<std::string> names;
        for (const UiRaycastHit& h : hits) names.push_back(h.graphic->GetGameObject()->name);
        return names;
    }
    // Runs a frame and returns the recorder's own list by reference. A later frame can replace its
    // content, so read what is needed before calling this again. The cast relies on the fixture
    // having installed a RecordingUiRenderer.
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
    // The point lies in all three: Back covers 0 to 400, Front 100 to 200 and Child 50 to 150.
    EXPECT_EQ(HitNames({120, 120}), (Names{"Front", "Child", "Back"})) << "later siblings and children are in front";
    EXPECT_EQ(HitNames({300, 300}), (Names{"Back"}));
    EXPECT_EQ(HitNames({500, 500}), Names{});

    // Two ways of leaving the hits: Front is still drawn but takes no pointer, while Child is
    // switched off as a whole.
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
    // (150, 150) is the very corner of Child, so a point on the edge counts as inside. Front kept
    // its world position when it was detached and would be hit here if it still belonged to a
    // canvas.
    EXPECT_EQ(HitNames({150, 150}), (Names{"Child", "Back"}));
    EXPECT_EQ(front->Depth(), -1);
}

// The drawing order is kept between frames and ray casts: each change below, made after the order was found, is
// drawn and hit in its new place at once.
TEST_F(UiDrawAndHitTest, TheKeptDrawingOrderFollowsEveryChangeOfTheTrees) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(canvas->GetTransform(), "Back", {0, 0}, {400, 400});
    Image* front = MakeImage(canvas->GetTransform(), "Front", {100, 100}, {100, 100});
    Canvas* top = MakeCanvas("Top");
    top->sortingOrder = 5;
    Image* popup = MakeImage(top->GetTransform(), "Popup", {110, 110}, {10, 10});
    Update();
    // The drawing order from back to front. Entries without a graphic are left out.
    auto drawn = [] {
        Names names;
        for (const UiSystem::DrawEntry& e : UiSystem::Get().CollectDrawOrder())
            if (e.graphic) names.push_back(e.graphic->GetGameObject()->name);
        return names;
    };
    // Finds the order once before anything changes, so the steps below start from an order that is
    // already kept.
    EXPECT_EQ(drawn(), (Names{"Back", "Front", "Popup"}));
    // The steps build on each other: each starts from the tree the previous one left, so they
    // cannot be reordered or run alone. All the elements cover (115, 115), which makes each `hit`
    // list its `drawn` list read backwards. Once the step that destroys Front has run, `front`
    // must not be used again.
    const struct {
        const char* change;
        std::function<void()> make;
        Names drawn, hit;  // hit at (115, 115)
    } steps[] = {
        {"an element added",
         [&] {
             MakeImage(canvas->GetTransform(), "Added", {100, 100}, {50, 50});
         },
         {"Back", "Front", "Added", "Popup"},
         {"Popup", "Added", "Front", "Back"}},
        {"an element put first",
         [&] { front->GetTransform()->SetSiblingIndex(0); },
         {"Front", "Back", "Added", "Popup"},
         {"Popup", "Added", "Back", "Front"}},
        {"a canvas's sorting order lowered",
         [&] { top->sortingOrder = -1; },
         {"Popup", "Front", "Back", "Added"},
         {"Added", "Back", "Front", "Popup"}},
        {"a graphic switched off",
         [&] { back->SetEnabled(false); },
         {"Popup", "Front", "Added"},
         {"Added", "Front", "Popup"}},
        {"an object switched off",
         [&] { GameObject::Find("Added")->SetActive(false); },
         {"Popup", "Front"},
         {"Front", "Popup"}},
        {"a canvas switched off", [&] { top->SetEnabled(false); }, {"Front"}, {"Front"}},
        {"both switched on again",
         [&] {
             // Added is not switched on again, so it is missing from the lists from here on.
             top->SetEnabled(true);
             back->SetEnabled(true);
         },
         {"Popup", "Front", "Back"},
         {"Back", "Front", "Popup"}},
        {"an element destroyed",
         [&] { Object::DestroyImmediate(front->GetGameObject()); },
         {"Popup", "Back"},
         {"Back", "Popup"}},
        {"an element moved into the other canvas",
         [&] { popup->GetTransform()->SetParent(back->GetTransform(), true); },
         {"Back", "Popup"},
         {"Popup", "Back"}},
    };
    for (const auto& step : steps) {
        step.make();
        // Asked before any frame has run, so an order kept from the previous step would show up
        // here as a wrong list.
        EXPECT_EQ(HitNames({115, 115}), step.hit) << step.change;
        Frames(1);
        EXPECT_EQ(drawn(), step.drawn) << step.change;
        EXPECT_EQ(HitNames({115, 115}), step.hit) << step.change << ", a frame later";
    }
    // A mask that shrinks clips by where it is now.
    auto* mask = back->GetGameObject()->AddComponent<Mask>();
    Update();
    EXPECT_EQ(HitNames({115, 115}), (Names{"Popup", "Back"}));
    // Back shrinks towards its lower left corner and covers 0 to 50. That takes (115, 115) out of
    // Back itself and out of the mask's area, so Popup goes too.
    back->GetComponent<RectTransform>()->SetSizeDelta({50, 50});
    Update();
    EXPECT_EQ(HitNames({115, 115}), Names{}) << "the popup is clipped by the shrunk mask";
    // With the mask off Popup can be hit again, though it lies outside its parent; Back no longer
    // reaches that far.
    mask->SetEnabled(false);
    EXPECT_EQ(HitNames({115, 115}), (Names{"Popup"}));
}

TEST_F(UiDrawAndHitTest, CanvasGroupsBlockRaycastsAndFadeTheirSubtree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Image* button = MakeImage(panel, "Button", {10, 10}, {100, 40});
    // A second stretched panel inside the first, so that Badge, x and y 20 to 30, is under two
    // groups and Button under one. The point (25, 25) is inside both images.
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
    // Put back under its parent, so that the two alphas multiply: 0.5 * 0.5 = 0.25 for Badge.
    // Button is under the outer group alone and gets 0.8 * 0.5 = 0.4.
    innerGroup->ignoreParentGroups = false;
    button->SetColor({1, 1, 1, 0.8f});
    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 1u) << "untextured graphics share one batch";
    // Six vertices to a quad. Button is drawn first, so vertex 0 is Button's and vertex 6 is
    // Badge's.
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
    // Item and Free cover the same area, x 250 to 450, and stick out of the viewport, which ends
    // at 300. Of the two test points 280 is inside the mask and 320 outside.
    Image* item = MakeImage(viewport->GetTransform(), "Item", {150, 0}, {200, 50});
    Image* free = MakeImage(viewport->GetTransform(), "Free", {150, 0}, {200, 50});
    free->maskable = false;
    Update();
    EXPECT_EQ(HitNames({280, 120}), (Names{"Free", "Item", "Viewport"}));
    EXPECT_EQ(HitNames({320, 120}), (Names{"Free"})) << "outside the mask only the unmasked graphic is hit";

    const auto& batches = Batches();
    // None of the three has a texture; it is the clipping that splits them, as a batch has a
    // single clip rectangle.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped) << "the viewport and its masked child";
    EXPECT_EQ(batches[0].clipRect.x, 100);
    EXPECT_EQ(batches[0].clipRect.width, 200);
    EXPECT_EQ(batches[0].vertices.size(), 12u);
    EXPECT_FALSE(batches[1].clipped);

    mask->showMaskGraphic = false;
    // Item's quad is what remains in the first batch.
    EXPECT_EQ(Batches()[0].vertices.size(), 6u) << "the mask's own graphic is hidden";
    (void)item;
}

TEST_F(UiDrawAndHitTest, AScrollListSizesItsContentAndShowsOnlyWhatIsInTheViewport) {
    Canvas* canvas = MakeCanvas();
    Image* viewport = MakeImage(canvas->GetTransform(), "Viewport", {100, 100}, {200, 100});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // Hangs from the viewport's top edge and starts with no height. The fitter gives it the height
    // its column asks for, 10 rows of 30.
    RectTransform* content = MakeRect(viewport->GetTransform(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    auto* fit = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        // The rows are made 10 high, but the column sets them to the preferred 30 of their
        // LayoutElement.
        RectTransform* row = MakeRect(content, "Row" + std::to_string(i), {10, 10});
        row->GetGameObject()->AddComponent<Image>();
        row->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
    }
    Update();
    EXPECT_FLOAT_EQ(content->GetRect().height, 300);
    // The viewport spans y 100 to 200. Row0 takes 170 to 200, Row1 140 to 170, Row2 110 to 140,
    // and Row3 80 to 110, of which the part below 100 is cut off. The viewport's own image lies
    // behind the rows, so just the first name is compared.
    EXPECT_EQ(HitNames({150, 190}).front(), "Row0");
    EXPECT_EQ(HitNames({150, 105}).front(), "Row3") << "the fourth row's top shows at the bottom";
    EXPECT_EQ(HitNames({150, 95}), Names{}) << "the fourth row's lower part is clipped";

    content->SetAnchoredPosition({0, 65});  // scrolled down by two rows and a bit
    // Everything has moved up by 65: Row2 is now at 175 to 205 and Row5 at 85 to 115, both cut by
    // the viewport. No update is run in between; the hits follow the new position at once.
    EXPECT_EQ(HitNames({150, 190}).front(), "Row2");
    EXPECT_EQ(HitNames({150, 205}), Names{}) << "rows above the viewport are clipped";
    EXPECT_EQ(HitNames({150, 95}), Names{}) << "and below it";
    EXPECT_EQ(HitNames({150, 105}).front(), "Row5");
}

TEST_F(UiDrawAndHitTest, BatchesFollowCanvasSortOrderAndTextures) {
    Texture2D* picture = Texture2D::Create(4, 4);
    Canvas* hud = MakeCanvas("Hud");
    // Hud is made first but sorts above Menu, so the order of creation would give the wrong result
    // here.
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
    // B and A come from different canvases and still share a batch, because they follow each other
    // with the same texture and no clipping.
    ASSERT_EQ(batches[1].vertices.size(), 12u);
    EXPECT_NEAR(batches[1].vertices[6].position.x, 0, 1e-4f) << "A is at the screen's corner";
    // The depth counts from 0 through both canvases: Raw is 0, B is 1 and A is 2.
    EXPECT_EQ(a->Depth(), 2);
    EXPECT_EQ(UiSystem::Get().LastFrame().graphics, 3);
    // Overlay positions are screen pixels: the picture's centre is the screen's.
    const Vector4 clip = batches[0].viewProjection * Vector4(400, 300, 0, 1);
    EXPECT_NEAR(clip.x, 0, 1e-5f);
    EXPECT_NEAR(clip.y, 0, 1e-5f);
}

TEST_F(UiDrawAndHitTest, PlainImagesJoinTheBatchOfTextsAroundThemInDrawingOrder) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->GetTransform(), "Back", {0, 0}, {10, 10});
    // Adds a text of two letters, so each label brings 2 quads, or 12 vertices.
    auto label = [&](const std::string& name, int size) {
        auto* text = MakeRect(canvas->GetTransform(), name, {80, 30})->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(size);
        text->SetText("Zz");
        return text;
    };
    label("Small", 12);
    MakeImage(canvas->GetTransform(), "Middle", {20, 0}, {10, 10});
    label("Large", 30);
    auto* raw = MakeRect(canvas->GetTransform(), "Picture", {10, 10})->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(Texture2D::Create(4, 4));
    MakeImage(canvas->GetTransform(), "Front", {40, 0}, {10, 10});

    const auto& batches = Batches();
    // An image without a texture can take the glyph page and sample its white block, which leaves
    // its colour as it is. That lets images and texts go into one batch where they would otherwise
    // alternate. Back shows that it also works for an image that comes before the first text.
    ASSERT_EQ(batches.size(), 3u) << "the picture of its own breaks the run";
    const UiDrawBatch& page = batches[0];
    Vector2 white;
    ASSERT_TRUE(GlyphAtlas::WhiteUv(page.texture, white)) << "both sizes' glyphs and the images on one glyph page";
    // In the joined batch vertices 0 to 5 are Back, 6 to 17 Small, 18 to 23 Middle and 24 to 35
    // Large, which is what the indexes below rely on.
    ASSERT_EQ(page.vertices.size(), 6u + 12u + 6u + 12u) << "two images, two glyphs in each text";
    // Drawing order kept: Back, Small's glyphs, Middle, Large's glyphs.
    EXPECT_NEAR(page.vertices[0].position.x, 0, 1e-4f);
    EXPECT_NEAR(page.vertices[18].position.x, 20, 1e-4f);
    for (int first : {0, 18})
        for (int i = first; i < first + 6; ++i) EXPECT_EQ(page.vertices[i].uv, white) << "an image samples white";
    EXPECT_NE(page.vertices[6].uv, white);
    EXPECT_EQ(batches[2].texture, nullptr) << "an image after the picture stays plain";
    EXPECT_NEAR(batches[2].vertices[0].position.x, 40, 1e-4f);
}

TEST_F(UiDrawAndHitTest, CameraCanvasesAreHitAlongTheCamerasRays) {
    GameObject* eye = GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({3, 1, -20});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 50;
    MakeImage(canvas->GetTransform(), "Corner", {0, 0}, {100, 100});
    Update();
    std::vector<UiRaycastHit> hits;
    UiRaycast::RaycastAll({50, 50}, hits);
    ASSERT_EQ(hits.size(), 1u);
    // The camera stands at z -20 and the plane is 50 in front of it, so hits lie at z 30.
    EXPECT_NEAR(hits[0].worldPosition.z, 30, 1e-3f) << "on the canvas plane";
    EXPECT_GT(hits[0].distance, 50) << "from the camera, along a slanted ray";
    // The same vector is passed again and comes back empty, so the ray cast replaces old hits
    // instead of adding to them.
    UiRaycast::RaycastAll({150, 50}, hits);
    EXPECT_TRUE(hits.empty());
    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const Vector3 p = batches[0].vertices[0].position;
    const Vector4 clip = batches[0].viewProjection * Vector4(p.x, p.y, p.z, 1);
    // Dividing by w gives -1 to 1 across the screen, and (x + 1) * 400 turns that into pixels: -1
    // is pixel 0, the left edge. The height works alike with 300.
    EXPECT_NEAR((clip.x / clip.w + 1) * 400, 0, 0.05f) << "drawn where it is hit: at the screen's corner";
    EXPECT_NEAR((clip.y / clip.w + 1) * 300, 0, 0.05f);
}

TEST_F(UiDrawAndHitTest, WorldCanvasesStandInTheSceneSeenByTheMainCamera) {
    GameObject* eye = GameObject::Create("Eye");
    // The canvas gets no worldCamera; it is the tag that lets it find its event camera.
    eye->tag = Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<Camera>()->fieldOfView = 60;
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* rt = canvas->GetRectTransform();
    rt->SetSizeDelta({200, 100});
    // The scale turns canvas units into world units: 200 x 100 becomes 2 x 1, which puts the left
    // edge at x -1.
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    rt->SetPosition({0, 0, 10});
    MakeRect(rt, "Sign", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->GetGameObject()->AddComponent<Image>();
    Update();
    EXPECT_EQ(canvas->EventCamera(), eye->GetComponent<Camera>());
    EXPECT_EQ(HitNames({400, 300}), (Names{"Sign"}));
    EXPECT_EQ(HitNames({5, 5}), Names{}) << "the sign is 2 x 1 units, 10 away";
    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const Vector3 corner = batches[0].vertices[0].position;
    EXPECT_NEAR(corner.x, -1, 1e-4f);
    EXPECT_NEAR(corner.z, 10, 1e-4f);
}

TEST_F(UiDrawAndHitTest, CrossFadesTintTheGraphicOverTime) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(canvas->GetTransform(), "Button", {0, 0}, {10, 10});
    image->SetColor({1, 1, 1, 1});
    image->CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0.1f, true, true);
    // Read before a frame has run. The fade moves on with the frames, and the 100 that follow are
    // to outlast its 0.1 seconds.
    EXPECT_EQ(image->TintColor(), Color::White()) << "a fade starts where the tint is";
    Frames(100);
    EXPECT_EQ(image->TintColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_NEAR(Batches()[0].vertices[0].color.r, 0.5f, 1e-5f) << "the tint multiplies the colour";
    image->CrossFadeAlpha(0.0f, 0, true);
    EXPECT_EQ(image->TintColor().a, 0) << "no duration: at once";
    // A graphic whose tint has alpha 0 is left out of the batches, not drawn invisibly.
    EXPECT_TRUE(Batches().empty());
}

// A particle system drawn by the canvas stands where its graphic stands in the hierarchy: over the background,
// under what comes after it. Each particle is a quad in the graphic's space (here from an emitter moved and turned
// below it), showing its sheet frame of the material's picture; the cameras no longer draw it, and it takes no
// pointer.
TEST_F(UiDrawAndHitTest, AParticleSystemInACanvasIsDrawnInTheCanvasesOrder) {
    Texture2D* sheet = Texture2D::Create(8, 4);
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->GetTransform(), "Back", {0, 0}, {800, 600});
    RectTransform* holder = MakeRect(canvas->GetTransform(), "Particles", {800, 600});
    auto* graphic = holder->GetGameObject()->AddComponent<ParticleSystemGraphic>();
    MakeImage(canvas->GetTransform(), "Front", {0, 0}, {20, 20});
    GameObject* emitter = GameObject::Create("Emitter");
    emitter->GetTransform()->SetParent(holder, false);
    emitter->GetTransform()->SetLocalPosition({100, 0, 0});
    emitter->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* system = emitter->AddComponent<ParticleSystem>();
    // No particles of its own, so the single one set below is all there is to draw.
    system->emission.enabled = false;
    // Particle positions are then relative to the emitter, so they take on its offset and its
    // quarter turn.
    system->main.simulationSpace = ParticleSimulationSpace::Local;
    system->textureSheetAnimation.enabled = true;
    system->textureSheetAnimation.numTilesX = 2;
    // Two tiles side by side, starting at the second one (counted from 0) and staying there, since
    // frameOverTime is 0. Its texture coordinates begin at u 0.5.
    system->textureSheetAnimation.startFrame = MinMaxCurve(1.0f);
    system->textureSheetAnimation.frameOverTime = MinMaxCurve(0.0f);
    auto* renderer = emitter->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto owned = std::make_unique<Material>(Shader::Find("Transparent"));
    owned->SetMainTexture(sheet);
    renderer->SetSharedMaterials({owned.get()});
    // The renderer was given a plain pointer, so something else has to keep the material alive.
    // Moving the unique_ptr to the runtime does not move the material, and the pointer stays
    // valid.
    Runtime::Get().Own(std::move(owned));
    // The graphic finds the system below it and switches its renderer off.
    graphic->SetEnabled(false);
    // The emitter was added after the graphic, so switching the graphic off and on makes it look
    // below itself again.
    graphic->SetEnabled(true);
    EXPECT_EQ(graphic->System(), system);
    EXPECT_FALSE(renderer->Enabled()) << "the cameras do not draw it a second time";
    Particle p;
    p.position = {10, 0, 0};  // along the emitter's x, turned a quarter: up the screen
    // Five seconds left, so the particle is still alive in the frame that Batches() runs.
    p.remainingLifetime = p.startLifetime = 5.0f;
    p.SetStartSize(8.0f);
    p.startColor = Color32(255, 255, 255, 128);
    system->SetParticles(&p, 1);

    const auto& batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].texture, nullptr) << "the background first";
    EXPECT_EQ(batches[1].texture, sheet) << "then the particles, with the system's picture";
    EXPECT_EQ(batches[2].texture, nullptr) << "then what comes after them";
    ASSERT_EQ(batches[1].vertices.size(), 6u) << "one quad";
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f}, uvLo{1e9f, 1e9f};
    for (const UiVertex& v : batches[1].vertices) {
        lo = Vector2::Min(lo, {v.position.x, v.position.y});
        hi = Vector2::Max(hi, {v.position.x, v.position.y});
        uvLo = Vector2::Min(uvLo, v.uv);
        EXPECT_NEAR(v.color.a, 128.0f / 255.0f, 1e-3f);
    }
    // The screen's centre, the emitter 100 to the right, the particle 10 up from it.
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 500.0f, 0.01f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 310.0f, 0.01f);
    EXPECT_NEAR(hi.x - lo.x, 8.0f, 0.01f);
    EXPECT_NEAR(uvLo.x, 0.5f, 1e-5f) << "the second of two frames";
    // The point is the middle of the particle's quad, yet the ray cast sees just the background
    // behind it.
    EXPECT_EQ(HitNames({500, 310}), (Names{"Back"}));

    // Switched off, the system is the cameras' again.
    graphic->SetEnabled(false);
    EXPECT_TRUE(renderer->Enabled());
    // With the particles gone nothing with another texture stands between the two plain images.
    EXPECT_EQ(Batches().size(), 1u) << "the background and the front image share a batch";
}

}  // namespace uitest
