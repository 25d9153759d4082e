/*
 * Feeds UI scenes written as YAML text through the scene loader and checks what comes out. One
 * test loads a menu, runs a frame so that layout has happened, compares the computed rects with
 * numbers worked out by hand, then writes the canvas back to YAML and loads that under a second
 * name. The other hands the loader a bad value and expects an error that points at its line. Both
 * rely on the fixture's 800 x 600 screen.
 */
#include "UiTestSupport.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"

namespace uitest {

class UiSceneFileTest : public UiTest {
protected:
    // The base setup goes first: it registers the UI types that the scene texts name.
    void SetUp() override {
        UiTest::SetUp();
        ProjectSettings::Reset();
        InstallSceneFiles(std::string(ULORRA_TEST_DATA) + "/scenes/scene");
    }
};

// The reference size has the screen's 4:3 shape, so width and height both give a scale of 2 and
// the canvas measures 400 x 300 units.
const char* const MENU = R"(
objects:
  - name: Canvas
    transform: {type: RectTransform}
    components:
      - type: Canvas
        sortingOrder: 3
      - type: CanvasScaler
        uiScaleMode: ScaleWithScreenSize
        referenceResolution: [400, 300]
    children:
      - name: Buttons
        transform: {type: RectTransform, anchorMin: [0, 0], anchorMax: [0.5, 1], pivot: [0, 0], sizeDelta: [0, 0]}
        components:
          - type: VerticalLayoutGroup
            spacing: 10
            padding: {left: 5, right: 5, top: 5, bottom: 5}
            childForceExpandHeight: false
        children:
          - name: Play
            transform: {type: RectTransform}
            components:
              - type: Image
                color: [0.9, 0.4, 0.3, 1]
                imageType: Sliced
              - type: LayoutElement
                preferredHeight: 40
          - name: Label
            transform: {type: RectTransform}
            components:
              - type: Text
                text: Options
                fontSize: 20
                fontStyle: Bold
                alignment: MiddleCenter
      - name: Grid
        transform: {type: RectTransform, anchorMin: [0.5, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
        components:
          - type: GridLayoutGroup
            cellSize: [30, 30]
            constraint: FixedColumnCount
            constraintCount: 3
)";

TEST_F(UiSceneFileTest, AMenuCanvasLoadsLaysOutAndIsWrittenBack) {
    RegisterSceneText("Menu", MENU);
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Menu")) << testing::PrintToString(log.AllTexts());
    Frames(1);
    auto* canvas = GameObject::Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f) << "800 wide against 400";
    // The cast gives null if the loader left a plain transform in place, so this also checks the
    // `type: RectTransform` entry.
    auto* play = dynamic_cast<RectTransform*>(GameObject::Find("Canvas/Buttons/Play")->GetTransform());
    ASSERT_TRUE(play);
    EXPECT_FLOAT_EQ(play->GetRect().height, 40);
    // Buttons spans anchors 0 to 0.5 of 400 units with no extra size, so 200; padding of 5 on both
    // sides leaves 190.
    EXPECT_FLOAT_EQ(play->GetRect().width, 200 - 10) << "half the 400-unit canvas, less the padding";
    const auto corners = play->GetWorldCorners();
    // Corner 1 is the upper left. In units the top edge is at 300 - 5 = 295, and the scale of 2
    // makes that 590 pixels.
    EXPECT_NEAR(corners[1].y, 600 - 10, 0.01f) << "5 units below the top, in pixels";
    auto* label = GameObject::Find("Canvas/Buttons/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Options");
    EXPECT_EQ(label->GetFontStyle(), FontStyle::Bold);
    EXPECT_EQ(GameObject::Find("Canvas/Buttons/Play")->GetComponent<Image>()->GetType(), Image::Type::Sliced);
    EXPECT_EQ(GameObject::Find("Canvas/Grid")->GetComponent<GridLayoutGroup>()->CellSize(), Vector2(30, 30));

    // The writer returns one object's node, so it is put into an `objects` list to form a scene
    // the loader accepts. After the second load the objects are looked up again instead of using
    // the earlier pointers.
    YAML::Node written = WriteGameObject(GameObject::Find("Canvas"));
    YAML::Node doc;
    doc["objects"].push_back(written);
    RegisterSceneText("Written", EmitYaml(doc));
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Written")) << testing::PrintToString(log.AllTexts());
    Frames(1);
    auto* again = dynamic_cast<RectTransform*>(GameObject::Find("Canvas/Buttons/Play")->GetTransform());
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->GetRect().height, 40);
    EXPECT_EQ(GameObject::Find("Canvas/Buttons/Label")->GetComponent<Text>()->GetText(), "Options");
}

TEST_F(UiSceneFileTest, BadUiDataIsAnErrorWithItsLine) {
    // The two literals join into one text whose fifth line is the `imageType` entry, hence the 5
    // expected in the error.
    const char* text = "objects:\n  - transform: {type: RectTransform}\n    components:\n      - type: Image\n        "
                       "imageType: Tiled\n";
    RegisterSceneText("Bad", text);
    std::string error;
    EXPECT_FALSE(Scenes::Source()->Prepare("Bad", error));
    EXPECT_NE(error.find("Bad.yaml:5"), std::string::npos) << error;
}

}  // namespace uitest
