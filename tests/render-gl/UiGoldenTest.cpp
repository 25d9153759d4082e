#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/GlUiRenderer.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

class UiGoldenTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        auto& device = static_cast<GlRenderDevice&>(RenderSystem::Get().Device());
        UiSystem::Get().SetRenderer(std::make_unique<GlUiRenderer>(device));
        Camera* camera = MakeCamera({0, 0, -10}, {}, true);
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // An element placed from the canvas's lower left corner, in pixels.
    template <class T>
    T* Make(Transform* parent, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create("Element");
        auto* rt = go->ReplaceTransform<RectTransform>();
        rt->SetParent(parent, false);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return go->AddComponent<T>();
    }
    // A 12 x 12 frame: a 4-pixel light rim around a darker middle.
    static Sprite* Frame() {
        Texture2D* t = Texture2D::Create(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool rim = x < 4 || y < 4 || x >= 8 || y >= 8;
                const bool edge = x == 0 || y == 0 || x == 11 || y == 11;
                t->SetPixel(x, y,
                            edge  ? Color(0.95f, 0.85f, 0.55f, 1)
                            : rim ? Color(0.75f, 0.6f, 0.3f, 1)
                                  : Color(0.2f, 0.22f, 0.35f, 1));
            }
        t->filterMode = FilterMode::Point;
        t->Apply();
        Sprite* s = Sprite::Create(t, {}, {0.5f, 0.5f});
        s->border = {4, 4, 4, 4};
        return s;
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiGoldenTest, ImagesASlicedFrameWrappedTextAGridAndFills) {
    Transform* root = canvas->GetTransform();
    Make<Image>(root, {4, 4}, {152, 112})->SetColor({0.12f, 0.14f, 0.22f, 1});

    // A sliced frame around wrapped text.
    auto* frame = Make<Image>(root, {8, 60}, {72, 52});
    frame->SetSprite(Frame());
    frame->SetType(Image::Type::Sliced);
    auto* text = Make<Text>(frame->GetTransform(), {6, 6}, {60, 40});
    text->SetFontSize(11);
    text->SetText("Sleep tight, walk light");
    text->SetColor({1, 0.97f, 0.9f, 1});

    // A grid of six cells.
    RectTransform* gridRect = Make<Image>(root, {86, 60}, {66, 52})->GetRectTransform();
    gridRect->GetGameObject()->GetComponent<Image>()->SetColor({0.2f, 0.24f, 0.34f, 1});
    auto* grid = gridRect->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->padding = {4, 4, 4, 4};
    grid->SetCellSize({16, 20});
    grid->SetSpacing({5, 4});
    grid->childAlignment = TextAnchor::MiddleCenter;
    const Color palette[] = {{0.9f, 0.4f, 0.35f, 1}, {0.95f, 0.75f, 0.3f, 1}, {0.45f, 0.8f, 0.45f, 1},
                             {0.35f, 0.7f, 0.9f, 1}, {0.6f, 0.5f, 0.9f, 1},   {0.9f, 0.55f, 0.8f, 1}};
    for (const Color& c : palette) Make<Image>(gridRect, {}, {10, 10})->SetColor(c);

    // A radial fill and a bar filled from the left.
    auto* dial = Make<Image>(root, {10, 10}, {40, 40});
    dial->SetType(Image::Type::Filled);
    dial->SetFillAmount(0.7f);
    dial->SetColor({0.95f, 0.6f, 0.25f, 1});
    Make<Image>(root, {58, 14}, {94, 14})->SetColor({0.3f, 0.3f, 0.35f, 1});
    auto* bar = Make<Image>(root, {58, 14}, {94, 14});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.6f);
    bar->SetColor({0.4f, 0.85f, 0.5f, 1});

    // A masked strip: the long text is cut at the viewport's edges.
    auto* viewport = Make<Image>(root, {58, 34}, {94, 18});
    viewport->SetColor({0.08f, 0.09f, 0.14f, 1});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    auto* strip = Make<Text>(viewport->GetTransform(), {-20, 2}, {200, 14});
    strip->SetFontSize(11);
    strip->SetText("<b>Rir</b> <color=#ffd27a>sleepwalks</color> on");
    strip->SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    Texture2D* picture = DrawAndRead();
    EXPECT_GT(UiSystem::Get().LastFrame().batches, 0);
    // The frame's rim keeps its 4 pixels at any size; its middle stretches.
    EXPECT_NEAR(PixelAt(picture, 9, 85).r, 0.75f, 0.05f);
    EXPECT_NEAR(PixelAt(picture, 40, 68).b, 0.35f, 0.05f);
    // The bar ends at 60 % of its length; the mask cuts the strip at the viewport.
    EXPECT_NEAR(PixelAt(picture, 58 + 50, 20).g, 0.85f, 0.05f);
    EXPECT_NEAR(PixelAt(picture, 58 + 62, 20).g, 0.3f, 0.05f);
    EXPECT_NEAR(PixelAt(picture, 56, 40).b, 0.22f, 0.05f) << "nothing of the strip left of the viewport";
    ExpectMatchesGolden(picture, "ui-canvas");
}

// Images and texts of two sizes, overlapping, so the order shows: drawn as one canvas (plain images joining the
// texts' glyph page in one batch) and again with each element cut by a mask of its own (a batch each, as drawn
// before images and texts shared a batch), the two pictures match.
TEST_F(UiGoldenTest, InterleavedImagesAndTextsDrawInOneBatchAsTheyDidApart) {
    Transform* root = canvas->GetTransform();
    const Color colors[] = {{0.8f, 0.35f, 0.3f, 1}, {0.3f, 0.6f, 0.85f, 0.8f}, {0.45f, 0.8f, 0.4f, 1}};
    std::vector<Transform*> elements;
    for (int i = 0; i < 3; ++i) {
        auto* image = Make<Image>(root, {8.0f + 44 * i, 40.0f + 12 * i}, {50, 40});
        image->SetColor(colors[i]);
        elements.push_back(image->GetTransform());
        auto* text = Make<Text>(root, {4.0f + 44 * i, 52.0f + 12 * i}, {70, 30});
        text->SetFontSize(i == 1 ? 20 : 12);
        text->SetText(i == 1 ? "Dream" : "Rir sleeps");
        text->SetColor({1, 0.95f, 0.8f, 1});
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        elements.push_back(text->GetTransform());
    }
    Texture2D* together = DrawAndRead();
    EXPECT_EQ(UiSystem::Get().LastFrame().batches, 1);
    const std::vector<Color32> batched = together->GetPixels32();
    ExpectMatchesGolden(together, "ui-interleaved");

    // Each element under a mask of its own, a pixel larger than it and each a different size.
    for (size_t i = 0; i < elements.size(); ++i) {
        auto* rect = static_cast<RectTransform*>(elements[i]);
        const Vector2 at = rect->AnchoredPosition(), size = rect->SizeDelta();
        auto* mask =
            Make<RectMask2D>(root, at - Vector2(1.0f + i, 1.0f + i), size + Vector2(2.0f + 2 * i, 2.0f + 2 * i));
        rect->SetParent(mask->GetTransform(), false);
        rect->SetAnchoredPosition(Vector2(1.0f + i, 1.0f + i));
    }
    Texture2D* apart = DrawAndRead();
    EXPECT_EQ(UiSystem::Get().LastFrame().batches, 6);
    const std::vector<Color32>& separate = apart->GetPixels32();
    ASSERT_EQ(separate.size(), batched.size());
    int differing = 0;
    for (size_t i = 0; i < batched.size(); ++i) {
        const Color32 a = batched[i], b = separate[i];
        if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1) ++differing;
    }
    EXPECT_EQ(differing, 0) << "the batched drawing looks as the separate one";
}

}  // namespace
