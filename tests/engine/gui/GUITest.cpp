#include "engine/gui/GUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::GUI;
using engine::GuiDrawKind;
using engine::GuiSystem;
using engine::Input;
using engine::LogLevel;
using engine::Matrix4x4;
using engine::Rect;
using engine::Screen;
using engine::Texture2D;
using engine::Time;

namespace {

// A component whose OnGUI (and Update) run the given code.
class Drawer : public engine::Behaviour {
public:
    std::function<void()> gui;
    std::function<void()> update;
    void OnGUI() override {
        if (gui) gui();
    }
    void Update() override {
        if (update) update();
    }
};

class GUITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Screen::Reset();
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { Input::BeginFrame(Time::UnscaledDeltaTime()); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        Input::Reset();
        Screen::Reset();
    }

    Drawer* MakeDrawer(std::function<void()> gui) {
        auto* d = GameObject::Create("Drawer")->AddComponent<Drawer>();
        d->gui = std::move(gui);
        return d;
    }

    const std::vector<engine::GuiDrawCommand>& Commands() {
        return dynamic_cast<engine::RecordingGuiRenderer&>(GuiSystem::Get().Renderer()).Commands();
    }
};

// The virtual-screen case: a 1920 x 1200 layout stretched onto a 1280 x 800 screen.
Matrix4x4 VirtualScreen() {
    return Matrix4x4::Scale(
        {static_cast<float>(Screen::Width()) / 1920.0f, static_cast<float>(Screen::Height()) / 1200.0f, 1.0f});
}

TEST_F(GUITest, ButtonClicksOnReleaseUnderTheScaledMatrix) {
    // The button covers virtual (1700..1900, 50..150); its centre (1800, 100) is screen pixel (1200, 66.7) from the
    // top, that is (1200, 733.3) in the input's bottom-left coordinates.
    struct Case {
        const char* name;
        const char* script;
        int clickFrame;     // -1: no click
        int rawClickFrame;  // the same button drawn without the matrix
    };
    const Case cases[] = {
        {"press and release inside", "0 mouse move 1200 733\n0 mouse down 0\n1 mouse up 0\n", 1, -1},
        {"held for a while", "0 mouse move 1200 733\n0 mouse down 0\n3 mouse up 0\n", 3, -1},
        {"released outside", "0 mouse move 1200 733\n0 mouse down 0\n1 mouse move 600 400\n1 mouse up 0\n", -1, -1},
        {"pressed outside, released inside",
         "0 mouse move 600 400\n0 mouse down 0\n1 mouse move 1200 733\n1 mouse up 0\n", -1, -1},
        // Inside the rectangle only when the matrix is ignored.
        {"unscaled position", "0 mouse move 1800 700\n0 mouse down 0\n1 mouse up 0\n", -1, 1},
        {"near the top edge, y from the top", "0 mouse move 1140 766\n0 mouse down 0\n1 mouse up 0\n", 1, -1},
        {"a touch acts as the mouse", "0 touch 0 1200 733\n1 lift 0\n", 1, -1},
        {"a touch lifted elsewhere", "0 touch 0 1200 733\n1 lift 0 600 400\n", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Screen::SetSize(1280, 800);
        GuiSystem::Get();
        auto script = std::make_shared<engine::ScriptedInput>();
        ASSERT_TRUE(script->Parse(c.script));
        Input::SetScript(script);
        std::vector<int> clicks;
        std::vector<int> unscaledClicks;
        MakeDrawer([&] {
            GUI::SetMatrix(VirtualScreen());
            if (GUI::Button({1700, 50, 200, 100}, "")) clicks.push_back(Time::FrameCount());
        });
        // A second component draws in raw pixels: its matrix starts as identity again.
        MakeDrawer([&] {
            if (GUI::Button({1700, 50, 200, 100}, "")) unscaledClicks.push_back(Time::FrameCount());
        });
        Frames(6);
        auto once = [](int frame) { return frame < 0 ? std::vector<int>{} : std::vector<int>{frame}; };
        EXPECT_EQ(clicks, once(c.clickFrame));
        EXPECT_EQ(unscaledClicks, once(c.rawClickFrame));
        TearDown();
    }
}

TEST_F(GUITest, DrawCallsAreRecordedWithTheStateOfTheirComponent) {
    GuiSystem::Get();
    Texture2D bar(256, 32), frame(256, 32), focusedLook(8, 8);
    engine::GUIStyle title;
    title.normal.textColor = Color::Red();
    title.fontSize = 40;
    title.alignment = engine::TextAnchor::MiddleCenter;
    engine::GUIStyle back;
    back.focused.background = &focusedLook;
    back.overflow = {2, 2, 1, 1};

    std::string focusedDuringPass;
    MakeDrawer([&] {
        GUI::SetMatrix(Matrix4x4::Scale({2, 2, 1}));
        GUI::SetColor({1, 1, 1, 0.5f});
        GUI::SetDepth(3);
        GUI::Label({10, 20, 300, 50}, "Title", title);
        GUI::DrawTextureWithTexCoords({10, 100, 128, 16}, &bar, {0, 0, 0.5f, 1});
        GUI::SetNextControlName("BackCrtl");
        GUI::FocusControl("BackCrtl");
        GUI::Button({0, 0, 40, 40}, "", back);
        focusedDuringPass = GUI::GetNameOfFocusedControl();
    });
    MakeDrawer([&] { GUI::DrawTexture({0, 0, 64, 64}, &frame); });
    Frames(1);

    const auto& cmds = Commands();
    ASSERT_EQ(cmds.size(), 4u);
    // The label: tinted by the GUI colour, laid out by the style, placed by the matrix.
    EXPECT_EQ(cmds[0].kind, GuiDrawKind::Text);
    EXPECT_EQ(cmds[0].text, "Title");
    EXPECT_EQ(cmds[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(cmds[0].fontSize, 40);
    EXPECT_EQ(cmds[0].alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(cmds[0].depth, 3);
    EXPECT_EQ(cmds[0].ScreenRect(), Rect(20, 40, 600, 100));
    // The cropped bar.
    EXPECT_EQ(cmds[1].kind, GuiDrawKind::Texture);
    EXPECT_EQ(cmds[1].texture.Get(), &bar);
    EXPECT_EQ(cmds[1].texCoords, Rect(0, 0, 0.5f, 1));
    // The focused button shows its focused background over the overflow.
    EXPECT_EQ(cmds[2].texture.Get(), &focusedLook);
    EXPECT_EQ(cmds[2].rect, Rect(-2, -1, 44, 42));
    EXPECT_EQ(focusedDuringPass, "BackCrtl");
    // The next component starts from identity, white and depth 0.
    EXPECT_EQ(cmds[3].texture.Get(), &frame);
    EXPECT_EQ(cmds[3].matrix, Matrix4x4::Identity());
    EXPECT_EQ(cmds[3].color, Color::White());
    EXPECT_EQ(cmds[3].depth, 0);

    Frames(1);
    EXPECT_EQ(Commands().size(), 4u) << "each frame records afresh";
    EXPECT_EQ(GUI::GetNameOfFocusedControl(), "BackCrtl");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GUI"));
}

// A button's content draws its picture over the button; its tooltip is the GUI's while the pointer is over it,
// for controls drawn later in the pass and, through the last pass, for those drawn before it and for Update.
// A button draws the look of its state (normal, under the mouse, pressed, focused); a state the style leaves
// unset draws the normal look (the focused one the hover look first), never a bare box.
TEST_F(GUITest, AButtonDrawsItsStateAndAnUnsetStateFallsBackToTheNormalLook) {
    Texture2D normal(8, 8), hover(8, 8), active(8, 8);
    struct Case {
        const char* name;
        const char* script;  // the mouse over (1200, 733) is over the button, (100, 100) beside it
        bool focus;
        bool allStates;  // the style gives hover and active looks; else only the normal one
        const Texture2D* expected;
    };
    const Case cases[] = {
        {"normal", "0 mouse move 100 100\n", false, true, &normal},
        {"hovered", "0 mouse move 1200 733\n", false, true, &hover},
        {"pressed", "0 mouse move 1200 733\n0 mouse down 0\n", false, true, &active},
        {"focused, no focused look: the hover look", "0 mouse move 100 100\n", true, true, &hover},
        {"hovered, normal look only", "0 mouse move 1200 733\n", false, false, &normal},
        {"pressed, normal look only", "0 mouse move 1200 733\n0 mouse down 0\n", false, false, &normal},
        {"focused, normal look only", "0 mouse move 100 100\n", true, false, &normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Screen::SetSize(1280, 800);
        GuiSystem::Get();
        auto script = std::make_shared<engine::ScriptedInput>();
        ASSERT_TRUE(script->Parse(c.script));
        Input::SetScript(script);
        engine::GUIStyle style;
        style.normal.background = &normal;
        if (c.allStates) {
            style.hover.background = &hover;
            style.active.background = &active;
        }
        MakeDrawer([&] {
            GUI::SetMatrix(VirtualScreen());
            GUI::SetNextControlName("Button");
            if (c.focus) GUI::FocusControl("Button");
            GUI::Button({1700, 50, 200, 100}, "", style);
        });
        Frames(2);
        const auto& cmds = Commands();
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, GuiDrawKind::Texture);
        EXPECT_EQ(cmds[0].texture.Get(), c.expected);
        TearDown();
    }
}

TEST_F(GUITest, ContentPicturesAndTooltips) {
    GuiSystem::Get();
    Texture2D picture(4, 4);
    std::string seenBefore, seenAfter, seenInUpdate;
    auto* before = MakeDrawer([&] { seenBefore = GUI::Tooltip(); });
    MakeDrawer([&] {
        GUI::Button({0, 0, 100, 100}, engine::GUIContent{"", &picture, "Tip"});
        GUI::Button({200, 0, 100, 100}, engine::GUIContent{"Plain", nullptr, ""});
        seenAfter = GUI::Tooltip();
    });
    before->update = [&] { seenInUpdate = GUI::Tooltip(); };
    Input::QueueMousePosition({50, static_cast<float>(Screen::Height()) - 50});
    Frames(1);
    ASSERT_EQ(Commands().size(), 4u);  // box and picture, box and text
    EXPECT_EQ(Commands()[1].texture.Get(), &picture);
    EXPECT_EQ(Commands()[1].rect, Rect(0, 0, 100, 100));
    EXPECT_EQ(seenAfter, "Tip");
    EXPECT_EQ(seenBefore, "");
    Frames(1);
    EXPECT_EQ(seenBefore, "Tip");
    EXPECT_EQ(seenInUpdate, "Tip");
    // Over the button without a tooltip, and over nothing.
    Input::QueueMousePosition({250, static_cast<float>(Screen::Height()) - 50});
    Frames(2);
    EXPECT_EQ(seenAfter, "");
    EXPECT_EQ(seenBefore, "");
    EXPECT_EQ(GUI::Tooltip(), "");
}

TEST_F(GUITest, CallsOutsideTheGuiPassAreRefused) {
    Texture2D picture(4, 4);
    bool clicked = true;
    // Runtime's own pass (no GUI system installed) is not a GUI pass either.
    auto* d = MakeDrawer([&] { GUI::Label({0, 0, 10, 10}, "no system"); });
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GUI::Label can only be called from OnGUI"));

    GuiSystem::Get();
    log.Clear();
    d->gui = [&] { GUI::SetMatrix(Matrix4x4::Scale({0, 1, 1})); };
    d->update = [&] {
        GUI::DrawTexture({0, 0, 4, 4}, &picture);
        GUI::DrawTexture({0, 0, 4, 4}, &picture);
        clicked = GUI::Button({0, 0, 4, 4}, "x");
        GUI::SetColor(Color::Red());
    };
    Frames(2);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(log.Count("GUI::DrawTexture can only be called from OnGUI"), 2) << "one line per call and frame";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GUI::Button can only"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the matrix cannot be inverted"));
    EXPECT_EQ(GUI::Color(), Color::White());
}

}  // namespace
