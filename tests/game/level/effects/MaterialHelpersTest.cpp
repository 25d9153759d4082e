/*
 * Runs small effect components through real frames of the engine and checks the state they leave
 * behind: texture offsets, colours, light intensity, shared materials, lightmap placement and
 * recorded GUI draw commands. Nearly all tests build a scene object, set the component's public
 * fields before its first frame, step time with Frames and then read the result. A frame lasts
 * 1/60 s, so frame counts stand for durations and a difference over one frame times 60 is a rate
 * per second. Renderers have a shared material and one of their own, and several tests depend on
 * which of the two an effect writes to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/GameFixture.h"
#include "game/level/effects/ApplyLightmapOffsets.h"
#include "game/level/effects/CloneWorldPlane.h"
#include "game/level/effects/ColorFlash.h"
#include "game/level/effects/DrawTexture.h"
#include "game/level/effects/Flicker.h"
#include "game/level/effects/LightmapOffsetInfo.h"
#include "game/level/effects/MaterialAnimator.h"
#include "game/level/effects/MaterialChanger.h"
#include "game/level/effects/SlideUV.h"
#include "game/level/effects/TextureSetup.h"
#include "game/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector4;

class MaterialHelpers : public gametest::GameTest {
protected:
    // Tests built on this fixture can queue keys, because input is advanced at the start of each
    // frame. It gets the unscaled delta, so input time keeps running in a test that sets the time
    // scale to zero.
    void SetUp() override {
        GameTest::SetUp();
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
    }
    void TearDown() override {
        // Input is reached through static calls, so a key still held or queued at the end of one
        // test could otherwise show up in the next.
        engine::Input::Reset();
        GameTest::TearDown();
    }
    // Each call creates a new material, so an effect that writes to one shape's shared material
    // cannot change another shape by accident. The shader name matters only to tests that need a
    // particular one.
    static engine::MeshRenderer* Shape(const char* name, const char* shader = "Lit") {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::MeshFilter>()->SetMeshName("Quad");
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(engine::Material::Create(engine::Shader::Find(shader)));
        return r;
    }
};

TEST_F(MaterialHelpers, SlideUVSpeedsUpToItsMaximumAndKeepsTheOffsetsSign) {
    engine::MeshRenderer* plane = Shape("Clouds");
    // Taken before the effect has run, so that the last check can tell a write to the shared
    // material from a write to the renderer's own.
    const engine::Material* shared = plane->SharedMaterial();
    auto* slide = plane->GetGameObject()->AddComponent<SlideUV>();
    slide->velocity = {0.1f, -0.45f};
    Frames(1);
    engine::Material* own = plane->GetMaterial();
    const Vector2 first = own->GetTextureOffset(SlideUV::MAIN);
    Frames(1);
    // 0.1 units a second at the start...
    EXPECT_NEAR((own->GetTextureOffset(SlideUV::MAIN).x - first.x) * 60.0f, 0.1f, 0.002f);
    // 150 frames are 2.5 s, past the end of the speed-up. Even at its starting speed y would have
    // moved by -0.45 x 2.5 = -1.125, so it must have wrapped at least once. x moves at most 0.2 x
    // 2.5 = 0.5 and does not wrap, which keeps the one-frame difference below a valid rate.
    Frames(150);
    const Vector2 later = own->GetTextureOffset(SlideUV::MAIN);
    Frames(1);
    // ...and twice that from 2 s on.
    EXPECT_NEAR((own->GetTextureOffset(SlideUV::MAIN).x - later.x) * 60.0f, 0.2f, 0.002f);
    // Scrolling down stays between -1 and 0, on the secondary texture too; the shared material is untouched.
    EXPECT_LT(later.y, 0.0f);
    EXPECT_GT(later.y, -1.0f);
    EXPECT_NEAR(own->GetTextureOffset(SlideUV::SECONDARY).y, own->GetTextureOffset(SlideUV::MAIN).y, 1e-5f);
    EXPECT_EQ(shared->GetTextureOffset(SlideUV::MAIN), Vector2());
}

TEST_F(MaterialHelpers, AClonedPlaneShowsTheCamerasScrollingBackdrop) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    engine::MeshRenderer* backdrop = Shape("Backdrop");
    // The clone is given no reference to the backdrop. The camera's tag and this parent link are
    // what tie the backdrop to the main camera in the scene.
    backdrop->GetGameObject()->GetTransform()->SetParent(camera->GetTransform());
    backdrop->GetGameObject()->AddComponent<SlideUV>()->velocity = {0.3f, 0.0f};
    engine::MeshRenderer* clone = Shape("Floor Plane");
    clone->GetGameObject()->AddComponent<CloneWorldPlane>();
    Frames(30);
    const float scrolled = backdrop->GetMaterial()->GetTextureOffset(SlideUV::MAIN).x;
    EXPECT_GT(scrolled, 0.1f);
    EXPECT_NE(clone->GetMaterial(), backdrop->GetMaterial());
    // The clone may copy the offset before or after the backdrop moves in the same frame. One
    // frame at twice the set velocity is 0.6 / 60 = 0.01, so the tolerance allows a lag of one
    // frame and no more.
    EXPECT_NEAR(clone->GetMaterial()->GetTextureOffset(SlideUV::MAIN).x, scrolled, 0.011f);
}

TEST_F(MaterialHelpers, MaterialAnimatorShowsEachFrameForItsTimeAndHoldsWhilePaused) {
    engine::MeshRenderer* sheet = Shape("Sparkle");
    auto* animator = sheet->GetGameObject()->AddComponent<MaterialAnimator>();
    animator->speed = 8.0f;
    // Each vector is a scale in x and y followed by an offset in z and w: four columns, each a
    // quarter of the texture wide, starting at 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < 4; ++i) animator->vectorFrames.push_back({0.25f, 1.0f, 0.25f * i, 0.0f});
    auto shown = [&] { return sheet->GetMaterial()->GetVector("_MainTex_ST").z; };
    std::vector<float> frames;
    float last = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // No offset equals the starting -1, so the first pass always records an entry. After that
        // an entry is added only when the column changes, which makes the list the times of the
        // changes.
        if (shown() != last) frames.push_back(engine::Time::Now()), last = shown();
    }
    // 0.125 s each (whole frames of 1/60 s), cycling; the first change seen is the material's own default.
    ASSERT_GE(frames.size(), 7u);
    // At 8 a second a column lasts 7.5 frames, so real gaps are 7 or 8 frames and the tolerance is
    // one frame. Starting at 2 leaves out the gap after the first entry, which is not a full
    // column's time.
    for (size_t i = 2; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 0.125f, 1.0f / 60.0f + 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    const float held = shown();
    Frames(30);
    EXPECT_EQ(shown(), held);
    // The scale belongs to the engine's clock and not to this animator, so it would stay at zero
    // for the second half of the test.
    engine::Time::SetTimeScale(1.0f);

    // Without frames it shows the whole texture.
    engine::MeshRenderer* plain = Shape("Plain");
    plain->GetGameObject()->AddComponent<MaterialAnimator>();
    Frames(2);
    EXPECT_EQ(plain->GetMaterial()->GetVector("_MainTex_ST"), Vector4(1, 1, 0, 0));
}

TEST_F(MaterialHelpers, TextureSetupWrapsTheOffsetAndKeepsAWholeNumberTiling) {
    // The second case shows why a plain remainder is not enough: -0.25 has to become 0.75 and -1.5
    // has to become 0.5, while a whole number such as 2 becomes 0 and not 1.
    const struct {
        Vector2 value, wrapped;
    } cases[] = {{{1.25f, 0.5f}, {0.25f, 0.5f}}, {{-0.25f, -1.5f}, {0.75f, 0.5f}}, {{2.0f, 0.0f}, {0.0f, 0.0f}}};
    for (const auto& c : cases) {
        const Vector2 r = TextureSetup::Range01(c.value);
        EXPECT_NEAR(r.x, c.wrapped.x, 1e-6f);
        EXPECT_NEAR(r.y, c.wrapped.y, 1e-6f);
    }
    // The result takes the sign of the divisor, unlike std::fmod, which gives -1 here.
    EXPECT_FLOAT_EQ(TextureSetup::Mod(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(TextureSetup::Mod(4.0f, 3.0f), 1.0f);

    engine::Material* shared = engine::Material::Create(engine::Shader::Find("Lit"));
    auto* setup = GameObject::Create("Setup")->AddComponent<TextureSetup>();
    setup->material = shared;
    setup->textureName = "_MainTex";
    setup->tiling = {1.0f, 2.0f};
    setup->offset = {0.9f, 0.0f};
    // The fine offset is added before wrapping: 0.9 + 0.2 = 1.1, which is stored as 0.1.
    setup->fineOffsetX = 0.2f;
    Frames(1);
    EXPECT_NEAR(shared->GetTextureOffset("_MainTex").x, 0.1f, 1e-5f);
    // Tiling 1 stays 1: wrapped, it would be 0 and the whole surface one texel.
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), Vector2(1.0f, 2.0f));
}

TEST_F(MaterialHelpers, ColorFlashBlendsFromEachColourToTheNextAndAnEmptyListSignalsNothing) {
    auto* flash = GameObject::Create("Lamp")->AddComponent<ColorFlash>();
    flash->speed = 2.0f;
    flash->colors = {engine::Color::Red(), engine::Color::Green(), engine::Color::Blue()};
    std::vector<engine::Color> seen;
    flash->onColorChanged.AddListener([&](const engine::Color& c) { seen.push_back(c); });
    Frames(15);  // a quarter second: half way from red to green
    // One signal a frame, the first frame included. At speed 2 the blend has reached 15 / 60 x 2 =
    // 0.5 of the first step.
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_NEAR(seen.back().r, 0.5f, 0.02f);
    EXPECT_NEAR(seen.back().g, 0.5f, 0.02f);
    // 45 frames in all give 0.75 x 2 = 1.5 steps: the whole part picks green as the start and the
    // remaining half blends it toward blue.
    Frames(30);  // past green, half way to blue
    EXPECT_NEAR(seen.back().g, 0.5f, 0.04f);
    EXPECT_NEAR(seen.back().b, 0.5f, 0.04f);

    auto* empty = GameObject::Create("Dark")->AddComponent<ColorFlash>();
    int signals = 0;
    empty->onColorChanged.AddListener([&](const engine::Color&) { ++signals; });
    Frames(5);
    EXPECT_EQ(signals, 0);
}

TEST_F(MaterialHelpers, FlickerStaysWithinItsBoundsWhileTheLightIsOn) {
    GameObject* lamp = GameObject::Create("Candle");
    auto* light = lamp->AddComponent<engine::Light>();
    lamp->AddComponent<Flicker>();
    // Both start outside the range being tested, so the first frame's intensity replaces them.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    EXPECT_GE(low, 1.5f);
    EXPECT_LE(high, 2.0f);
    EXPECT_GT(high - low, 0.05f);  // it does flicker
    light->SetEnabled(false);
    // 0.3 lies below the flicker's lower bound, so a single write by the component during the next
    // frames would be noticed.
    light->intensity = 0.3f;
    Frames(10);
    EXPECT_FLOAT_EQ(light->intensity, 0.3f);
}

TEST_F(MaterialHelpers, MaterialChangerStepsThroughItsMaterialsAndIgnoresAnEmptyList) {
    engine::MeshRenderer* box = Shape("Box");
    auto* changer = box->GetGameObject()->AddComponent<MaterialChanger>();
    engine::Material* a = engine::Material::Create(engine::Shader::Find("Lit"));
    engine::Material* b = engine::Material::Create(engine::Shader::Find("Unlit"));
    // The key goes down and up in separate frames, so each call is a complete press and the next
    // one counts as new.
    auto pressA = [&] {
        engine::Input::QueueKey(engine::KeyCode::A, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::A, false);
        Frames(1);
    };
    pressA();  // nothing to switch to: no change, no fault
    EXPECT_NE(box->SharedMaterial(), nullptr);
    changer->materials = {a, b};
    pressA();
    // The first press gives the second material: the changer steps on before it assigns, and the
    // earlier press on the empty list has not moved its position. The next press wraps round to
    // the first.
    EXPECT_EQ(box->SharedMaterial(), b);
    pressA();
    EXPECT_EQ(box->SharedMaterial(), a);
}

TEST_F(MaterialHelpers, StoredLightmapPlacementsReachTheirRenderersAtCreation) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    engine::Scenes::SetSource(source);
    // Filled in by the scene builder below, which runs during LoadSceneNow. The variable is
    // captured by reference and so has to outlive that call.
    GameObject* hidden = nullptr;
    source->scenes["Lit Level"] = [&hidden](engine::Scene& s) {
        GameObject* wall = testsupport::BuildObject(s, "Wall");
        wall->AddComponent<engine::MeshRenderer>();
        wall->AddComponent<LightmapOffsetInfo>()->lightmapOffset = {0.5f, 0.5f, 0.25f, 0.0f};
        hidden = testsupport::BuildObject(s, "Hidden");
        hidden->AddComponent<engine::MeshRenderer>();
        hidden->AddComponent<LightmapOffsetInfo>()->lightmapOffset = {0.1f, 0.1f, 0.0f, 0.0f};
        // Deactivated after its components are in place, so it carries a stored placement just as
        // the wall does and differs only in being inactive.
        hidden->SetActive(false);
        testsupport::BuildObject(s, "Lightmaps")->AddComponent<ApplyLightmapOffsets>();
    };
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Lit Level"));
    EXPECT_EQ(GameObject::Find("Wall")->GetComponent<engine::MeshRenderer>()->lightmapScaleOffset,
              Vector4(0.5f, 0.5f, 0.25f, 0.0f));
    ASSERT_NE(hidden, nullptr);
    // The inactive object keeps the neutral placement, scale 1 and offset 0. No frame has run
    // since loading, so both results come from the load itself.
    EXPECT_EQ(hidden->GetComponent<engine::MeshRenderer>()->lightmapScaleOffset, Vector4(1, 1, 0, 0));
}

class PictureOnTheGui : public uitest::UiTest {};

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(PictureOnTheGui, ItFillsTheRectangleOfTheScreensShapeAndFollowsAShapeChange) {
    auto& gui = engine::GuiSystem::Get();
    gui.SetRenderer(std::make_unique<engine::RecordingGuiRenderer>());
    // The GUI system owns the renderer, so this pointer is good only until another one is set. The
    // cast is unchecked and relies on the line above having installed this type.
    auto* recorder = static_cast<engine::RecordingGuiRenderer*>(&gui.Renderer());
    engine::Texture2D* logo = engine::Texture2D::Create(4, 4);
    auto* draw = GameObject::Create("Logo")->AddComponent<DrawTexture>();
    draw->texture.resource = logo;
    draw->texture4x3 = {50, 50, 50, 25};  // centre, size in percent of the virtual screen
    draw->texture16x10 = {50, 25, 40, 20};
    engine::Screen::SetSize(1024, 768);
    Frames(2);
    // Two frames have run but one command is held, so the list covers the latest frame and does
    // not grow.
    ASSERT_EQ(recorder->Commands().size(), 1u);
    EXPECT_EQ(recorder->Commands()[0].texture.Get(), logo);
    // Width 50% of 1600 is 800 and height 25% of 1200 is 300. The centre is (800, 600), so the
    // corner is (800 - 400, 600 - 150).
    ExpectRect(recorder->Commands()[0].rect, 400, 450, 800, 300);  // of 1600 x 1200
    engine::Screen::SetSize(1920, 1200);
    Frames(1);
    ASSERT_EQ(recorder->Commands().size(), 1u);
    // The other rectangle is now in use: 40% of 1920 is 768 and 20% of 1200 is 240, around the
    // centre (960, 300).
    ExpectRect(recorder->Commands()[0].rect, 576, 180, 768, 240);  // of 1920 x 1200
    // Nothing to show: nothing drawn.
    draw->texture.resource = nullptr;
    Frames(1);
    EXPECT_TRUE(recorder->Commands().empty());
}

}  // namespace
