/*
 * Runs the layout components on real rectangles under one canvas and compares the sizes, fonts,
 * colours and positions they produce with values worked out by hand. A test builds an inactive
 * rectangle, adds the components and their data, activates it and usually runs a frame before
 * reading results. Later steps change an input on the same objects, so their expected values
 * depend on what earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "game/ui/UiFixture.h"
#include "game/ui/layout/AspectImageSelector.h"
#include "game/ui/layout/AspectLayout.h"
#include "game/ui/layout/FontSizeFromRectSize.h"
#include "game/ui/layout/MobileUIScaler.h"
#include "game/ui/layout/PreferredSize.h"
#include "game/ui/layout/PreferredSizeFromParent.h"
#include "game/ui/layout/RectTransformScale.h"
#include "game/ui/layout/TextColorSetter.h"
#include "game/ui/layout/UITargetPositioner.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

class LayoutToolsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    // A rectangle of that size under `parent` (the canvas when none), made inactive so scene data can be set
    // before its components wake.
    RectTransform* Rect(const std::string& name, Vector2 size, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        // The plain transform is replaced before parenting and sizing, since those calls are made
        // on the new rectangle. The object is returned inactive, and a caller that forgets to
        // activate it gets components that never wake.
        auto* rt = go->ReplaceTransform<RectTransform>();
        rt->SetParent(parent ? parent : canvas->GetTransform(), false);
        rt->SetSizeDelta(size);
        return rt;
    }
    // The text's preferred size at the measuring size.
    static Vector2 Measure(engine::Text* text, const std::string& s) {
        // Starting from the text's own settings keeps its font and style. The overrides then take
        // the rectangle out of the result: zero extents with overflow both ways prevent wrapping
        // and clipping, and a scale of 1 gives plain units.
        engine::TextGenerationSettings settings = text->GetGenerationSettings(Vector2::Zero());
        settings.fontSize = FontSizeFromRectSize::MEASURE_SIZE;
        settings.generationExtents = Vector2::Zero();
        settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
        settings.scaleFactor = 1.0f;
        engine::TextGenerator g;
        return {g.GetPreferredWidth(s, settings), g.GetPreferredHeight(s, settings)};
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(LayoutToolsTest, FontSizeFitsTheRectangleOverTheAllowedTexts) {
    RectTransform* rt = Rect("Value", {100, 40});
    auto* text = rt->GetGameObject()->AddComponent<engine::Text>();
    text->SetText("Medium");
    auto* element = rt->GetGameObject()->AddComponent<engine::LayoutElement>();
    auto* fit = rt->GetGameObject()->AddComponent<FontSizeFromRectSize>();
    fit->fontSizeMode = FontSizeFromRectSize::FontSizeMode::FromWidth;
    const Vector2 m = Measure(text, "Medium");
    // Width and height chosen so that width decides: half the measured width, most of its height.
    rt->SetSizeDelta({m.x * 0.505f, m.y * 0.8f});
    // At a measuring size of 100, 0.505 of the measured width allows 50.5, for which the whole
    // size 50 is expected. The extra 0.005 matters: at exactly half, float error could land just
    // below 50 and give 49. The height would have allowed about 80.
    rt->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(text->FontSize(), 50);
    // The expression reduces to 0.505 times the measured height, rounded up. It uses the
    // fractional 50.5, not the whole font size 50, so the element's height can be slightly more
    // than the shown text needs.
    EXPECT_FLOAT_EQ(element->preferredHeight, std::ceil(m.x * 0.505f * (100.0f / m.x) / (100.0f / m.y)));

    // With a longer text allowed, the size is set by it and stays when the shown text changes among them.
    fit->allowedTexts = {"Off", "Medium", "Full screen"};
    // "Off" alone would fit at a larger size than "Medium" did, so a result below 50 has to come
    // from the widest allowed text and not from the shown one.
    text->SetText("Off");
    Frames(1);
    const int withAllowed = text->FontSize();
    EXPECT_LT(withAllowed, 50);
    text->SetText("Full screen");
    Frames(1);
    EXPECT_EQ(text->FontSize(), withAllowed);

    // Nothing to measure (an empty text and no allowed ones): the size stays rather than becoming undefined.
    fit->allowedTexts.clear();
    text->SetText("");
    Frames(1);
    EXPECT_EQ(text->FontSize(), withAllowed);
}

TEST_F(LayoutToolsTest, AspectImageSelectorPrefersAnEarlierCloseNonFittingSprite) {
    auto* texture = engine::Texture2D::Create(160, 100);
    // Each sprite's rectangle is 100 high and 100 times the aspect wide, so 1.6 gives 160 x 100.
    // The selector judges by this shape.
    auto sprite = [&](float aspect) {
        return engine::Ref<engine::Sprite>(
            engine::Sprite::Create(texture, engine::Rect(0, 0, 100.0f * aspect, 100.0f), {0.5f, 0.5f}));
    };
    auto s133 = sprite(1.33f), s16 = sprite(1.6f), s2 = sprite(2.0f);
    // The selector stands alone here, without a game object, because `Choose` needs only the
    // sprite list and the wanted aspect.
    AspectImageSelector selector;
    struct Case {
        std::vector<engine::Ref<engine::Sprite>> list;
        engine::Sprite* chosen;
    };
    // List order counts. For a wanted 1.5, 1.33 is 0.17 away and 1.6 only 0.1, yet whichever of
    // the two comes first is chosen. 2.0 is 0.5 away and loses to the later 1.6. An empty list
    // gives null.
    for (const Case& c :
         {Case{{s133, s16}, s133.Get()}, Case{{s16, s133}, s16.Get()}, Case{{s2, s16}, s16.Get()}, Case{{}, nullptr}}) {
        selector.sprites = c.list;
        EXPECT_EQ(selector.Choose(1.5f), c.chosen);
    }

    // On an image: chosen at the first frame from the rectangle's shape.
    RectTransform* rt = Rect("Picture", {150, 100});
    auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
    auto* onImage = rt->GetGameObject()->AddComponent<AspectImageSelector>();
    onImage->image = image;
    onImage->transform = rt;
    // The 150 x 100 rectangle has aspect 1.5, so the first entry, 2.0, is passed over for 1.33.
    onImage->sprites = {s2, s133};
    rt->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(image->GetSprite(), s133.Get());
}

TEST_F(LayoutToolsTest, PreferredSizeFromParentSharesWhatTheNeighboursLeave) {
    RectTransform* parent = Rect("Row", {1000, 100});
    parent->GetGameObject()->SetActive(true);
    // Makes an active child of the row whose layout element asks for the given width. Its own 10 x
    // 10 size differs from that width, so the sums below show that the preferred width is what
    // counts.
    auto neighbour = [&](float width) {
        RectTransform* n = Rect("N", {10, 10}, parent);
        n->GetGameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = width;
        n->GetGameObject()->SetActive(true);
        return engine::Ref<RectTransform>(n);
    };
    RectTransform* rt = Rect("Share", {10, 10}, parent);
    auto* element = rt->GetGameObject()->AddComponent<engine::LayoutElement>();
    auto* share = rt->GetGameObject()->AddComponent<PreferredSizeFromParent>();
    share->scale = 0.5f;
    share->neighbors = {neighbour(300), neighbour(400)};
    rt->GetGameObject()->SetActive(true);
    // The row's 1000 less 300 and 400 leaves 300, and the scale of 0.5 takes 150 of it. The scale
    // applies to the remainder, not to the whole row.
    Frames(1);
    EXPECT_FLOAT_EQ(element->preferredWidth, 150.0f);
    share->neighbors = {neighbour(700), neighbour(400)};
    // Now the neighbours ask for 1100 of 1000. The remainder of -100 would give -50, but the
    // result stops at 0.
    Frames(1);
    EXPECT_FLOAT_EQ(element->preferredWidth, 0.0f);
}

TEST_F(LayoutToolsTest, PreferredSizeFollowsTheOtherSideAndWarnsOnceWithoutAnElement) {
    RectTransform* rt = Rect("Icon", {80, 40});
    auto* element = rt->GetGameObject()->AddComponent<engine::LayoutElement>();
    auto* preferred = rt->GetGameObject()->AddComponent<PreferredSize>();
    preferred->mode = PreferredSize::PreferredSizeMode::HeightFromWidth;
    preferred->factor = 0.5f;
    rt->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(element->preferredHeight, 40.0f);
    // The first result, 80 x 0.5 = 40, happens to equal the rectangle's own height. Widening to
    // 120 expects 60 while the height stays 40, which proves that the width is the source and that
    // it is read again after activation.
    rt->SetSizeDelta({120, 40});
    Frames(1);
    EXPECT_FLOAT_EQ(element->preferredHeight, 60.0f);

    RectTransform* bare = Rect("Bare", {10, 10});
    // This object has no layout element. Five frames must leave a single warning, so the component
    // has to remember that it has already reported the lack.
    bare->GetGameObject()->AddComponent<PreferredSize>();
    bare->GetGameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(log.Count("Missing Layout Element"), 1);
}

TEST_F(LayoutToolsTest, AspectLayoutDrivesOnlyItsDimensionAndProperty) {
    RectTransform* rt = Rect("Banner", {200, 10});
    auto* aspect = rt->GetGameObject()->AddComponent<AspectLayout>();
    aspect->m_aspectMode = AspectLayout::AspectMode::WidthControlsHeight;
    aspect->m_aspectRatio = 0.5f;
    rt->GetGameObject()->SetActive(true);
    // The ratio is height per width here: 200 x 0.5 = 100. The value can be read straight after
    // activation, before a frame has run. A value of -1 marks a size the component does not drive.
    EXPECT_FLOAT_EQ(aspect->PreferredHeight(), 100.0f);
    EXPECT_FLOAT_EQ(aspect->MinHeight(), -1.0f);
    EXPECT_FLOAT_EQ(aspect->PreferredWidth(), -1.0f);
    Frames(1);
    EXPECT_FALSE(aspect->IsDirty()) << "the frame after a change rebuilds the layout";
    aspect->SetAspectRatio(0.5f);
    EXPECT_FALSE(aspect->IsDirty()) << "an unchanged value flags nothing";
    // Moves the same 100 from the preferred to the minimum height and puts the preferred one back
    // to -1. The getters answer at once, while the dirty flag waits for the next frame's rebuild.
    aspect->SetLayoutProperty(AspectLayout::LayoutProperty::Minimum);
    EXPECT_TRUE(aspect->IsDirty());
    EXPECT_FLOAT_EQ(aspect->MinHeight(), 100.0f);
    EXPECT_FLOAT_EQ(aspect->PreferredHeight(), -1.0f);
    // The property is still the minimum, so the new width shows up there: 300 x 0.5 = 150.
    rt->SetSizeDelta({300, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(aspect->MinHeight(), 150.0f);
}

TEST_F(LayoutToolsTest, TextColorsScalesTabletValuesAndTargetPlacement) {
    RectTransform* rt = Rect("Label", {100, 20});
    auto* text = rt->GetGameObject()->AddComponent<engine::Text>();
    auto* colours = rt->GetGameObject()->AddComponent<TextColorSetter>();
    colours->colors = {engine::Color::White(), engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
    auto* scale = rt->GetGameObject()->AddComponent<RectTransformScale>();
    auto* tablet = rt->GetGameObject()->AddComponent<MobileUIScaler>();
    tablet->tabletAnchoredPosition = {5, 6, 7};
    tablet->tabletSize = {300, 60};
    rt->GetGameObject()->SetActive(true);

    // Index 2 is the last of the three colours, green. The call with 3 must change neither the
    // text nor the stored index.
    colours->SetColor(2);
    colours->SetColor(3);  // past the end: nothing
    EXPECT_EQ(text->Color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(colours->Index(), 2);
    colours->SetPrimaryColor(engine::Color(0, 0, 1, 1));  // not the shown index: kept only
    EXPECT_EQ(text->Color(), engine::Color(0, 1, 0, 1));
    // With no array left, the getter falls back to white and logs it, although blue had just been
    // stored as the primary colour.
    colours->colors.clear();
    EXPECT_EQ(colours->PrimaryColor(), engine::Color::White());
    EXPECT_TRUE(log.Contains("Color array not set"));

    // The two scales multiply and apply to all three axes. 2 x 0.5 gives 1, which is also the
    // untouched scale, so the later 2 x 1.5 = 3 is what proves the product.
    scale->SetScaleA(2.0f);
    scale->SetScaleB(0.5f);
    EXPECT_EQ(rt->LocalScale(), engine::Vector3(1, 1, 1));
    scale->SetScaleB(1.5f);
    EXPECT_EQ(rt->LocalScale(), engine::Vector3(3, 3, 3));
    // Disabling puts factor A back to 1 as well as the rectangle's scale, so the earlier factor is
    // not kept for a later enable.
    scale->SetEnabled(false);
    EXPECT_FLOAT_EQ(scale->ScaleA(), 1.0f);
    EXPECT_EQ(rt->LocalScale(), engine::Vector3(1, 1, 1));

    // The anchored position has two parts, so the stored 7 has no place in this comparison. The
    // new 300 x 60 size stays for the placement below.
    tablet->UseTabletTransform();
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(rt->SizeDelta(), Vector2(300, 60));

    // A tooltip kept with its lower left corner on the label's upper right corner.
    RectTransform* tip = Rect("Tip", {40, 10});
    auto* positioner = tip->GetGameObject()->AddComponent<UITargetPositioner>();
    positioner->target = rt;
    // The offsets work as fractions of each rectangle's size. Half of the label's 300 x 60 is 150
    // across and 30 up from its middle, the upper right corner; minus half of the tip's 40 x 10
    // reaches its lower left one.
    positioner->targetPivotOffset = {0.5f, 0.5f};
    positioner->pivotOffset = {-0.5f, -0.5f};
    tip->GetGameObject()->SetActive(true);
    Frames(1);
    // Corner 0 is the lower left and corner 2 the upper right. Both are read after the frame in
    // which the positioner moved the tip.
    const auto target = rt->GetWorldCorners();
    const auto placed = tip->GetWorldCorners();
    EXPECT_NEAR(placed[0].x, target[2].x, 1e-3f);
    EXPECT_NEAR(placed[0].y, target[2].y, 1e-3f);
}

}  // namespace
