/*
 * Each test builds a small scene, draws it through GL and reads the picture back. It then checks a
 * few pixels whose colours follow from the scene's own numbers, and last compares the whole
 * picture with a stored golden one. The pixel checks tell which rule broke, such as sorting,
 * texture offset or blending, where the golden comparison only tells that something changed.
 * Pictures are 160 x 120 with row 0 at the bottom, so the centre of the view is pixel (80, 60).
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlGuiRenderer.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/LineRenderer.h"
#include "engine/rendering/meshes/SpriteRenderer.h"
#include "engine/rendering/meshes/TextMesh.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

class RenderGoldenTest : public testsupport::GlTest {};

// A 4 x 4 checker of two colours, one texel per square.
Texture2D* Checker(const Color& a, const Color& b) {
    Texture2D* t = Texture2D::Create(4, 4);
    // Texel (0, 0) has an even sum and takes b, its neighbours (1, 0) and (0, 1) take a.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, (x + y) % 2 ? a : b);
    // Point filtering keeps the squares' edges hard, so pixels within one square are equal and
    // tests can compare them exactly.
    t->filterMode = FilterMode::Point;
    t->Apply();
    return t;
}

TEST_F(RenderGoldenTest, LitCubeShowsThreeShadedFaces) {
    // The camera looks down by 25 degrees and the cube is turned by 35, which brings two sides and
    // the top into view at once.
    MakeCamera({0, 2, -4}, {25, 0, 0}, false);
    MakeSun({50, -30, 0});
    MakeShape("Cube", MakeMaterial("Lit", {0.9f, 0.45f, 0.2f}), {0, 0.2f, 0}, {1.5f, 1.5f, 1.5f}, {0, 35, 0});
    Texture2D* picture = DrawAndRead();
    // The three faces in view each get their own light, all of them brighter than the background.
    const Color left = PixelAt(picture, 62, 55), right = PixelAt(picture, 98, 55), top = PixelAt(picture, 80, 80);
    EXPECT_GT(left.r, 0.2f);
    EXPECT_GT(right.r, 0.2f);
    // The faces share one material, so a difference in colour can only come from how each is
    // turned to the sun.
    EXPECT_NE(left, right);
    EXPECT_NE(left, top);
    ExpectMatchesGolden(picture, "lit-cube");
}

TEST_F(RenderGoldenTest, OrthographicGridOfTilesFillsTheViewEvenly) {
    // Looking straight down on a 6 x 4 board of unit tiles, 4 units high in view.
    MakeCamera({0, 10, 0}, {90, 0, 0}, true, 2.0f);
    // The view is 160 / 30 = 5.33 units wide and 4 high, so the 6 x 4 board leaves no background
    // at the sides.
    Material* light = MakeMaterial("Unlit", {0.85f, 0.82f, 0.7f});
    Material* dark = MakeMaterial("Unlit", {0.35f, 0.45f, 0.55f});
    // A negative odd sum gives -1 from % 2, which still counts as true, so the pattern runs on
    // unbroken across zero. Tiles of 0.96 leave gaps of 0.04 units, about one pixel.
    for (int x = -3; x < 3; ++x)
        for (int z = -2; z < 2; ++z)
            MakeShape("Cube", (x + z) % 2 ? light : dark, {x + 0.5f, 0, z + 0.5f}, {0.96f, 0.2f, 0.96f});
    Texture2D* picture = DrawAndRead();
    // 30 pixels per unit: tile centres alternate.
    EXPECT_NE(PixelAt(picture, 80 + 15, 60 + 15), PixelAt(picture, 80 + 45, 60 + 15));
    // The pixels (95, 75) and (125, 105) fall on tiles (0, 0) and (1, 1), both with even sums and
    // so dark; (125, 75) is on tile (1, 0), which is light.
    EXPECT_EQ(PixelAt(picture, 80 + 15, 60 + 15), PixelAt(picture, 80 + 45, 60 + 45));
    ExpectMatchesGolden(picture, "ortho-grid");
}

TEST_F(RenderGoldenTest, TransparentQuadBlendsOverTheOpaqueOneWhateverTheOrderMade) {
    MakeCamera({0, 0, -3}, {}, false);
    // Made first, so only sorting puts it after the opaque one.
    Material* glass = MakeMaterial("Transparent", {1.0f, 0.1f, 0.1f, 1.0f});
    // Half opacity makes the overlap an even mix: red 0.5 * 1.0 + 0.5 * 0.1 = 0.55, and blue 0.5 *
    // 0.1 + 0.5 * 1.0 = 0.55.
    glass->SetFloat("_Opacity", 0.5f);
    MakeShape("Quad", glass, {0.3f, 0.2f, 0}, {1.2f, 1.2f, 1});
    MakeShape("Quad", MakeMaterial("Unlit", {0.1f, 0.2f, 1.0f}), {-0.3f, -0.2f, 0.5f}, {1.5f, 1.5f, 1});
    Texture2D* picture = DrawAndRead();
    // The view's centre lies inside both quads: the glass spans x from -0.3 to 0.9, the blue one
    // from -1.05 to 0.45. Blue drawn on top would leave red near 0.1.
    const Color overlap = PixelAt(picture, 80, 60);
    EXPECT_NEAR(overlap.r, 0.55f, 0.03f);
    EXPECT_NEAR(overlap.b, 0.55f, 0.03f);
    ExpectMatchesGolden(picture, "transparent-over-opaque");
}

TEST_F(RenderGoldenTest, TexturedQuadTakesTheMaterialsOffsetAndScale) {
    // One unit is 120 pixels here, so the unit quad fills the height and covers columns 20 to 140.
    MakeCamera({0, 0, -1}, {}, true, 0.5f);
    Material* m = MakeMaterial("Unlit", Color::White());
    m->SetMainTexture(Checker({0.95f, 0.8f, 0.2f}, {0.2f, 0.3f, 0.7f}));
    m->SetTextureScale("_MainTex", {0.5f, 0.5f});
    m->SetTextureOffset("_MainTex", {0.25f, 0.0f});
    MakeShape("Quad", m, {0, 0, 0});
    Texture2D* picture = DrawAndRead();
    // Half the texture in each direction: 2 x 2 squares across the quad, starting one square in.
    EXPECT_NE(PixelAt(picture, 60, 30), PixelAt(picture, 100, 30));
    // Pixel (60, 30) is a third across and a quarter up the quad: u = 0.333 * 0.5 + 0.25 = 0.417
    // and v = 0.125, which is texel (1, 0). Pixel (100, 90) lands on texel (2, 1), also an odd
    // sum, while (100, 30) lands on (2, 0), an even one.
    EXPECT_EQ(PixelAt(picture, 60, 30), PixelAt(picture, 100, 90));
    ExpectMatchesGolden(picture, "textured-quad");
}

TEST_F(RenderGoldenTest, ProjectorDarkensTheFloorUnderIt) {
    // Four units up, four back and tilted by 45 degrees, the camera looks straight at the origin,
    // the spot right under the projector.
    MakeCamera({0, 4, -4}, {45, 0, 0}, false);
    MakeSun({60, 20, 0});
    MakeShape("Plane", MakeMaterial("Lit", {0.7f, 0.75f, 0.6f}), {0, 0, 0}, {0.5f, 1, 0.5f});
    GameObject* caster = GameObject::Create("Shadow");
    caster->GetTransform()->SetPosition({0, 2, 0});
    // The turn by 90 degrees about x points the projector's forward axis down at the floor.
    caster->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* projector = caster->AddComponent<Projector>();
    projector->orthographic = true;
    projector->orthographicSize = 0.8f;
    Texture2D* picture = DrawAndRead();
    // The second sample is lower in the picture, on floor nearer the camera and outside the
    // shadow. Comparing the two by ratio keeps the check free of the sun's exact strength.
    const Color centre = PixelAt(picture, 80, 60), aside = PixelAt(picture, 80, 22);
    EXPECT_LT(centre.g, aside.g * 0.6f);
    ExpectMatchesGolden(picture, "projector-shadow");
}

TEST_F(RenderGoldenTest, CameraDrawnOnceIntoARenderTextureReadsBack) {
    Camera* main = MakeCamera({0, 0, -3}, {}, false);
    main->backgroundColor = Color::Black();
    Camera* snapshot = MakeCamera({0, 0, -2}, {}, false);
    // Disabled, the snapshot camera stays out of the ordinary drawing and draws only when Render()
    // is called on it.
    snapshot->SetEnabled(false);
    snapshot->backgroundColor = {0.9f, 0.9f, 0.9f};
    RenderTexture* target = RenderTexture::Make(64, 32, 24);
    snapshot->targetTexture = target;
    GameObject* cube = MakeShape("Cube", MakeMaterial("Unlit", {0.2f, 0.8f, 0.3f}), {0, 0, 0}, {1, 1, 1}, {0, 45, 0});
    snapshot->Render();
    // ReadPixels takes its pixels from the active render texture, so the target must be active
    // before the copy. It is released again afterwards so that later drawing goes to the screen.
    RenderTexture::SetActive(target);
    Texture2D* copy = Texture2D::Create(64, 32);
    copy->ReadPixels({0, 0, 64, 32}, 0, 0);
    copy->Apply();
    RenderTexture::SetActive(nullptr);
    // The snapshot holds the cube on its own light background ...
    EXPECT_EQ(copy->GetPixel32(32, 16), Color(0.2f, 0.8f, 0.3f).ToColor32());
    EXPECT_EQ(copy->GetPixel32(2, 2), Color(0.9f, 0.9f, 0.9f).ToColor32());
    // ... and stays as it was when the scene changes and draws on: the screen shows the copy on a quad.
    cube->SetActive(false);
    Material* shown = MakeMaterial("Unlit", Color::White());
    shown->SetMainTexture(copy);
    // The 2 x 1 quad has the proportions of the 64 x 32 copy, so the picture on it is not
    // stretched.
    MakeShape("Quad", shown, {0, 0, 0}, {2, 1, 1});
    Texture2D* picture = DrawAndRead();
    // The copy is compared only after the second drawing, so the comparison also covers that
    // drawing, which must have left it unchanged.
    ExpectMatchesGolden(copy, "render-texture-copy");
    ExpectMatchesGolden(picture, "render-texture-on-screen");
}

TEST_F(RenderGoldenTest, LineSpriteAndTextStandInTheWorld) {
    // At 30 pixels a unit, a world point (x, y) appears at pixel (80 + 30x, 60 + 30y). The line's
    // start at (-2.2, -1.5) is pixel (14, 15), the sprite's centre (128, 87), and the text's
    // middle is row 69.
    MakeCamera({0, 0, -5}, {}, true, 2.0f);
    GameObject* leash = GameObject::Create("Leash");
    auto* line = leash->AddComponent<LineRenderer>();
    line->positions = {{-2.2f, -1.5f, 0}, {-0.5f, -0.6f, 0}, {2.2f, -1.4f, 0}};
    line->startWidth = 0.25f;
    line->endWidth = 0.05f;
    line->startColor = {1.0f, 0.6f, 0.2f};
    line->endColor = {0.3f, 0.8f, 1.0f};
    line->SetSharedMaterial(MakeMaterial("Unlit", Color::White()));

    GameObject* badge = GameObject::Create("Badge");
    badge->GetTransform()->SetPosition({1.6f, 0.9f, 0});
    auto* sprite = badge->AddComponent<SpriteRenderer>();
    // Four texels at 4 pixels per unit make the sprite one unit wide, or 30 screen pixels.
    sprite->sprite = Sprite::Create(Checker({1, 1, 1}, {0.9f, 0.2f, 0.5f}), {}, {0.5f, 0.5f}, 4.0f);
    sprite->color = {1, 1, 1, 0.8f};

    GameObject* title = GameObject::Create("Title");
    title->GetTransform()->SetPosition({0, 0.3f, 0});
    auto* text = title->AddComponent<TextMesh>();
    text->text = "Dream 3";
    text->fontSize = 24;
    text->characterSize = 0.4f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = {0.95f, 0.9f, 0.6f};
    Texture2D* picture = DrawAndRead();
    // The line's thick end is orange, the sprite sits top right, the text lies across the middle.
    EXPECT_GT(PixelAt(picture, 14, 15).r, 0.8f);
    EXPECT_GT(PixelAt(picture, 128, 87).r, 0.6f);  // 80% over the dark background
    // Which columns a letter covers depends on the font, so one bright pixel along the row is
    // enough. The line stays below this row and the sprite begins at row 72, so neither can be
    // taken for lettering.
    bool lettering = false;
    for (int x = 40; x < 120; ++x) lettering = lettering || PixelAt(picture, static_cast<float>(x), 69).g > 0.7f;
    EXPECT_TRUE(lettering);
    ExpectMatchesGolden(picture, "line-sprite-text");
}

struct LabelAndBox : Behaviour {
    void OnGUI() override {
        // The box comes first, so that the label with the same rectangle is drawn over it. GUI
        // rectangles count y from the top of the screen.
        GUI::Box({10, 10, 140, 60}, "");
        GUIStyle style;
        style.alignment = TextAnchor::MiddleCenter;
        style.fontSize = 18;
        style.normal.textColor = {1.0f, 0.85f, 0.3f};
        GUI::Label({10, 10, 140, 60}, "Level 1-2", style);
        GUI::Label({10, 80, 140, 30}, "Sleep well");
    }
};

TEST_F(RenderGoldenTest, GuiLabelAndBoxDrawOverTheScene) {
    MakeCamera({0, 0, -3}, {}, false)->backgroundColor = {0.45f, 0.6f, 0.75f};
    // The GUI renderer needs the concrete GL device, so the cast holds only while the render
    // system runs on one.
    auto& device = static_cast<GlRenderDevice&>(RenderSystem::Get().Device());
    GuiSystem::Get().SetRenderer(std::make_unique<GlGuiRenderer>(device));
    GameObject::Create("Hud")->AddComponent<LabelAndBox>();
    Runtime::Get().Frame();  // OnGUI begins after Start
    Texture2D* picture = DrawAndRead();
    // The GUI system is reached through Get() and outlives the test's local variables, so the
    // renderer is taken out once the picture is read.
    GuiSystem::Get().SetRenderer(nullptr);
    // The box darkens the background; the label's letters are in its colour (screen rows run bottom up).
    const Color background = PixelAt(picture, 155, 5);
    // This pixel is 4 in from the box's upper left corner, clear of the centred letters.
    const Color inBox = PixelAt(picture, 14, HEIGHT - 14);
    EXPECT_LT(inBox.b, background.b);
    bool yellow = false;
    for (int x = 20; x < 140; ++x)
        for (int y = HEIGHT - 60; y < HEIGHT - 20; ++y) {
            const Color c = picture->GetPixel(x, y);
            // The bounds leave room for letter edges blended with the box, yet the background's
            // red of 0.45 and blue of 0.75 cannot meet them.
            yellow = yellow || (c.r > 0.8f && c.g > 0.6f && c.b < 0.4f);
        }
    EXPECT_TRUE(yellow);
    ExpectMatchesGolden(picture, "gui-label-box");
}

}  // namespace
