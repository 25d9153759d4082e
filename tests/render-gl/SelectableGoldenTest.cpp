/*
 * Draws buttons in five states and two toggles on a canvas through the GL UI renderer, and checks
 * that each is tinted as its state demands. Elements are built inactive, given their colours and
 * values, and only then activated, so they start up already configured. The states are brought
 * about by calling the event handlers directly, and pixels near the buttons' corners are read so
 * that labels do not disturb the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/GlUiRenderer.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

// Buttons in each of their states and a toggle on and off, drawn through GL.
class SelectableGoldenTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only ends that function, so it has to be asked for here before
        // the device is used.
        if (IsSkipped()) return;
        auto& device = static_cast<GlRenderDevice&>(RenderSystem::Get().Device());
        UiSystem::Get().SetRenderer(std::make_unique<GlUiRenderer>(device));
        Camera* camera = MakeCamera({0, 0, -10}, {}, true);
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    template <class T>
    T* Make(Transform* parent, Vector2 position, Vector2 size, Color color) {
        // Builds an element measured from its parent's lower left corner, with an Image as its
        // background. An Image comes back active; any other control comes back inactive, and the
        // caller must activate it after setting its fields.
        GameObject* go = GameObject::Create("Element");
        go->SetActive(false);
        // Both anchors and the pivot at zero make the anchored position the offset of the
        // element's lower left corner, and the size delta its full size.
        auto* rt = go->ReplaceTransform<RectTransform>();
        rt->SetParent(parent, false);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        go->AddComponent<Image>()->SetColor(color);
        // The Image is already on the object, so it is returned rather than added a second time.
        if constexpr (std::is_same_v<T, Image>) {
            go->SetActive(true);
            return go->GetComponent<Image>();
        } else {
            return go->AddComponent<T>();
        }
    }
    Button* MakeButton(float y, const std::string& label) {
        auto* button = Make<Button>(canvas->GetTransform(), {6, y}, {70, 18}, BUTTON);
        button->colors.normalColor = {0.8f, 0.8f, 0.8f, 1};
        button->colors.highlightedColor = {1.0f, 1.0f, 1.0f, 1};
        button->colors.pressedColor = {0.55f, 0.55f, 0.55f, 1};
        button->colors.selectedColor = {1.0f, 0.8f, 0.5f, 1};
        button->colors.disabledColor = {0.6f, 0.6f, 0.6f, 0.45f};
        button->colors.fadeDuration = 0.0f;  // the picture shows the state itself, not a fade toward it
        // Activated only now, with the state colours and the zero fade in place.
        button->GetGameObject()->SetActive(true);
        GameObject* textObject = GameObject::Create("Label");
        auto* rt = textObject->ReplaceTransform<RectTransform>();
        rt->SetParent(button->GetTransform(), false);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({0, 0});
        // The label covers the whole 70 x 18 button, so centred text sits in the button's middle.
        rt->SetSizeDelta({70, 18});
        auto* text = textObject->AddComponent<Text>();
        text->SetFontSize(10);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor({1.0f, 0.98f, 0.92f, 1});
        text->SetText(label);
        return button;
    }
    Toggle* MakeToggle(float y, bool on) {
        auto* toggle = Make<Toggle>(canvas->GetTransform(), {100, y}, {22, 22}, {0.85f, 0.85f, 0.9f, 1});
        // A 12-pixel mark placed 5 pixels in is centred in the 22-pixel box: 5 + 12 + 5 = 22.
        toggle->graphic = Make<Image>(toggle->GetTransform(), {5, 5}, {12, 12}, {0.25f, 0.65f, 0.35f, 1});
        toggle->toggleTransition = Toggle::ToggleTransition::None;
        // The value is set while the toggle is still inactive, so it is already there when the
        // toggle starts up.
        toggle->m_IsOn = on;
        toggle->GetGameObject()->SetActive(true);
        return toggle;
    }

    // Blue is 1.0, so the blue read from a button is directly the blue of its state's tint.
    static constexpr Color BUTTON{0.4f, 0.6f, 1.0f, 1};
    Canvas* canvas = nullptr;
};

TEST_F(SelectableGoldenTest, ButtonsInTheirStatesAndAToggle) {
    // The backdrop fills the whole 160 x 120 picture and is made first, so that the controls are
    // drawn over it.
    Make<Image>(canvas->GetTransform(), {0, 0}, {160, 120}, {0.12f, 0.14f, 0.22f, 1});
    MakeButton(98, "Normal");
    Button* highlighted = MakeButton(76, "Hover");
    Button* pressed = MakeButton(54, "Pressed");
    Button* selected = MakeButton(32, "Selected");
    Button* disabled = MakeButton(10, "Disabled");
    // The pressed button gets an enter before its down, in the order a real pointer would send
    // them.
    PointerEventData pointer(nullptr);
    highlighted->OnPointerEnter(pointer);
    pressed->OnPointerEnter(pointer);
    pressed->OnPointerDown(pointer);
    BaseEventData base(nullptr);
    selected->OnSelect(base);
    disabled->SetInteractable(false);
    MakeToggle(80, true);
    MakeToggle(40, false);

    Texture2D* picture = DrawAndRead();
    // Each button is its colour times the tint of its state.
    EXPECT_NEAR(PixelAt(picture, 8, 100).b, 1.0f * 0.8f, 0.03f) << "normal";
    EXPECT_NEAR(PixelAt(picture, 8, 78).b, 1.0f, 0.03f) << "highlighted";
    EXPECT_NEAR(PixelAt(picture, 8, 56).b, 1.0f * 0.55f, 0.03f) << "pressed";
    EXPECT_NEAR(PixelAt(picture, 8, 34).b, 1.0f * 0.5f, 0.03f) << "selected";
    // The disabled tint has an alpha of 0.45, so blue comes to about 0.6 * 0.45 + 0.22 * 0.55 =
    // 0.39 over the backdrop. Drawn opaque, it would be 0.6 and fail.
    EXPECT_LT(PixelAt(picture, 8, 12).b, 0.6f) << "disabled: faded toward the background";
    // Pixel (111, 91) is the middle of the upper toggle, 11 in from its corner at (100, 80). The
    // same spot on the lower toggle shows the box's own green of 0.85 when the mark is hidden.
    EXPECT_NEAR(PixelAt(picture, 111, 91).g, 0.65f, 0.03f) << "the check mark of the toggle that is on";
    EXPECT_NEAR(PixelAt(picture, 111, 51).g, 0.85f, 0.03f) << "no check mark on the one that is off";
    ExpectMatchesGolden(picture, "ui-selectables");
}

}  // namespace
