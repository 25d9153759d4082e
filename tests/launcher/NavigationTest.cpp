#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Navigation/ClickableItem.h"
#include "launcher/Scripts/Navigation/HighlightableItem.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/Navigation/SelectableItem.h"
#include "launcher/Scripts/Navigation/SnapScrollRect.h"
#include "support/EngineFixture.h"

namespace {

using namespace Corvane::Launcher;
using engine::GameObject;
using engine::Vector2;

// A launcher screen of plain rectangles: the view at the origin, items placed by their centres.
class NavigationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Navigation::Reset();
        engine::Input::Reset();
        root = GameObject::Create("Screen");
        root->ReplaceTransform<engine::RectTransform>();
        view = root->AddComponent<LauncherView>();
    }
    void TearDown() override {
        Navigation::Reset();
        engine::Input::Reset();
        EngineTest::TearDown();
    }

    GameObject* Item(const std::string& name, Vector2 centre, int row, bool selectable = true,
                     GameObject* parent = nullptr, Vector2 size = {100, 100}) {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->ReplaceTransform<engine::RectTransform>();
        rect->SetParent(parent ? parent->GetTransform() : root->GetTransform(), false);
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        object->AddComponent<HighlightableItem>()->_row = row;
        if (selectable) object->AddComponent<SelectableItem>();
        object->AddComponent<ClickableItem>();
        return object;
    }
    void Start(GameObject* first) {
        Navigation::Initialize(view, first);
        Navigation::SetActive(true);
    }

    GameObject* root = nullptr;
    LauncherView* view = nullptr;
};

TEST_F(NavigationTest, LeftAndRightWrapAroundTheRowPastInactiveMembers) {
    std::vector<GameObject*> row;
    for (int i = 0; i < 5; ++i) row.push_back(Item("n" + std::to_string(i), {i * 120.0f, 0}, 1));
    row[1]->SetActive(false);
    row[4]->SetActive(false);
    Start(row[0]);
    struct Case {
        int from;
        int steps;
        int expected;
    };
    // Members 0, 2 and 3 are active.
    for (const Case& c : std::vector<Case>{{0, 1, 2}, {2, 1, 3}, {3, 1, 0}, {0, -1, 3}, {3, -1, 2}, {2, -1, 0}})
        EXPECT_EQ(Navigation::FindHorizontal(row[c.from], c.steps), row[c.expected])
            << "from " << c.from << " by " << c.steps;

    // The commands move selection and highlight together.
    Navigation::Navigate(InputNavigation::Left);
    EXPECT_EQ(Navigation::Selection(), row[3]);
    EXPECT_EQ(Navigation::Highlight(), row[3]);
}

TEST_F(NavigationTest, ARowWithoutActiveMembersGivesNoTargetAndChangesNothing) {
    GameObject* start = Item("start", {0, 300}, 0, false);
    GameObject* alone = Item("alone", {0, 0}, 1);
    GameObject* hidden = Item("hidden", {120, 0}, 1);
    hidden->SetActive(false);
    alone->SetActive(false);
    Start(alone);
    EXPECT_EQ(Navigation::FindHorizontal(alone, 1), nullptr);
    // Only the object itself is active: the walk comes back to it.
    alone->SetActive(true);
    EXPECT_EQ(Navigation::FindHorizontal(alone, 1), alone);
    EXPECT_EQ(Navigation::FindHorizontal(start, 1), start);
    // An object in no row finds nothing.
    GameObject* stray = GameObject::Create("stray");
    EXPECT_EQ(Navigation::FindHorizontal(stray, 1), nullptr);
    EXPECT_EQ(Navigation::GetInfo(stray), std::make_pair(-1, -1));
}

TEST_F(NavigationTest, UpAndDownStayWithinOneRowAndThePreviousHighlightWins) {
    // Row 0 at the top, row 1 in the middle, row 2 at the bottom; a far row-2 item sits straight below the start.
    GameObject* start = Item("start", {0, 400}, 0, false);
    GameObject* nearLeft = Item("news-left", {-300, 150}, 1);
    GameObject* below = Item("news-below", {0, 0}, 1);
    GameObject* game = Item("game", {0, -300}, 2);
    Start(below);

    EXPECT_EQ(Navigation::FindByDirection(start, {0, -1, 0}), below) << "straight below beats the one aside";
    EXPECT_EQ(Navigation::FindByDirection(start, {0, 1, 0}), nullptr) << "nothing above the top row";
    // Two rows away is never reached, even straight below.
    Navigation::SetHighlight(start);
    below->SetActive(false);
    nearLeft->SetActive(false);
    EXPECT_EQ(Navigation::FindByDirection(start, {0, -1, 0}), nullptr);
    below->SetActive(true);
    nearLeft->SetActive(true);

    // The previous highlight lies below the start: it wins over the nearer item straight below.
    Navigation::SetHighlight(nearLeft);
    Navigation::SetHighlight(start);
    EXPECT_EQ(Navigation::FindByDirection(start, {0, -1, 0}), nearLeft);
    // Down from the news reaches the game row.
    EXPECT_EQ(Navigation::FindByDirection(below, {0, -1, 0}), game);
}

TEST_F(NavigationTest, SettersIgnoreObjectsWithoutTheirMarkerAndRaiseEveryTime) {
    GameObject* start = Item("start", {0, 300}, 0, false);
    GameObject* a = Item("a", {0, 0}, 1);
    GameObject* b = Item("b", {120, 0}, 1);
    Start(a);
    std::vector<std::string> heard;
    Navigation::HighlightChanged() +=
        engine::Delegate<GameObject*>::Callable([&](GameObject* o) { heard.push_back("h:" + o->name); }, this);
    Navigation::SelectionChanged() +=
        engine::Delegate<GameObject*>::Callable([&](GameObject* o) { heard.push_back("s:" + o->name); }, this);

    Navigation::SetSelection(start);  // no SelectableItem
    Navigation::SetSelection(nullptr);
    EXPECT_EQ(Navigation::Selection(), a);
    Navigation::SetSelection(a);  // the same again still raises
    // A command onto a selectable target highlights it twice (through the selection and again).
    Navigation::Navigate(InputNavigation::Right);
    EXPECT_EQ(heard, (std::vector<std::string>{"h:a", "s:a", "h:b", "s:b", "h:b"}));
    // A target without SelectableItem moves only the highlight.
    heard.clear();
    Navigation::Navigate(InputNavigation::Up);
    EXPECT_EQ(Navigation::Highlight(), start);
    EXPECT_EQ(Navigation::Selection(), b);
    EXPECT_EQ(heard, (std::vector<std::string>{"h:start"}));
}

TEST_F(NavigationTest, ClicksSelectFirstThenPressAndNothingWhileInactive) {
    GameObject* start = Item("start", {0, 300}, 0, false);
    GameObject* a = Item("a", {0, 0}, 1);
    GameObject* b = Item("b", {120, 0}, 1);
    Start(a);
    std::vector<std::string> pressed;
    for (GameObject* o : {start, a, b})
        o->GetComponent<ClickableItem>()->OnClick().AddListener([&pressed, o] { pressed.push_back(o->name); });

    engine::PointerEventData click(nullptr);
    click.button = engine::PointerEventData::InputButton::Left;
    b->GetComponent<ClickableItem>()->OnPointerClick(click);
    EXPECT_EQ(Navigation::Selection(), b) << "the first click selects";
    EXPECT_TRUE(pressed.empty());
    b->GetComponent<ClickableItem>()->OnPointerClick(click);
    start->GetComponent<ClickableItem>()->OnPointerClick(click);
    EXPECT_EQ(pressed, (std::vector<std::string>{"b", "start"}));

    // Other buttons do nothing; Select presses the highlight.
    click.button = engine::PointerEventData::InputButton::Right;
    a->GetComponent<ClickableItem>()->OnPointerClick(click);
    EXPECT_EQ(Navigation::Selection(), b);
    Navigation::SetHighlight(start);
    Navigation::Navigate(InputNavigation::Select);
    EXPECT_EQ(pressed.back(), "start");

    // Inactive: commands and clicks are ignored; a submit still presses.
    Navigation::SetActive(false);
    pressed.clear();
    Navigation::Navigate(InputNavigation::Select);
    Navigation::Navigate(InputNavigation::Left);
    click.button = engine::PointerEventData::InputButton::Left;
    a->GetComponent<ClickableItem>()->OnPointerClick(click);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(Navigation::Selection(), b);
    engine::BaseEventData submit(nullptr);
    a->GetComponent<ClickableItem>()->OnSubmit(submit);
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));
}

TEST_F(NavigationTest, AMouseHighlightsOnEnteringATouchOnlyOnAQuickTap) {
    GameObject* a = Item("a", {0, 0}, 1);
    GameObject* b = Item("b", {120, 0}, 1);
    Start(a);
    engine::PointerEventData enter(nullptr);
    auto* item = b->GetComponent<HighlightableItem>();

    // A touch landing only starts the tap; one lifted 0.2 s or more later does not highlight.
    engine::Input::QueueTouch(0, {10, 10}, true);
    engine::Input::BeginFrame(0.0f);
    item->OnPointerEnter(enter);
    EXPECT_EQ(Navigation::Highlight(), a);
    Frames(15);  // 0.25 s on the virtual clock
    engine::Input::QueueTouch(0, {10, 10}, false);
    engine::Input::BeginFrame(0.0f);
    item->OnPointerEnter(enter);
    EXPECT_EQ(Navigation::Highlight(), a);

    // A quick tap highlights.
    engine::Input::BeginFrame(0.0f);
    engine::Input::QueueTouch(1, {10, 10}, true);
    engine::Input::BeginFrame(0.0f);
    item->OnPointerEnter(enter);
    Frames(3);
    engine::Input::QueueTouch(1, {10, 10}, false);
    engine::Input::BeginFrame(0.0f);
    item->OnPointerEnter(enter);
    EXPECT_EQ(Navigation::Highlight(), b);

    // The mouse (no touch) highlights at once.
    engine::Input::BeginFrame(0.0f);
    a->GetComponent<HighlightableItem>()->OnPointerEnter(enter);
    EXPECT_EQ(Navigation::Highlight(), a);
}

class ScrollTest : public NavigationTest {
protected:
    // A 500-unit view over a content of `contentWidth` with slots 200 wide every 220 units from its left edge.
    void Build(float contentWidth, int slots) {
        GameObject* viewObject = GameObject::Create("Scroll View");
        auto* viewRect = viewObject->ReplaceTransform<engine::RectTransform>();
        viewRect->SetParent(root->GetTransform(), false);
        viewRect->SetAnchorMin({0.5f, 0.5f});
        viewRect->SetAnchorMax({0.5f, 0.5f});
        viewRect->SetSizeDelta({500, 200});
        scroll = viewObject->AddComponent<SnapScrollRect>();
        GameObject* content = GameObject::Create("Content");
        auto* contentRect = content->ReplaceTransform<engine::RectTransform>();
        contentRect->SetParent(viewRect, false);
        contentRect->SetAnchorMin({0, 0});
        contentRect->SetAnchorMax({1, 1});
        contentRect->SetPivot({0, 0.5f});
        contentRect->SetSizeDelta({contentWidth - 500.0f, 0});
        scroll->content = contentRect;
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        for (int i = 0; i < slots; ++i) {
            GameObject* slot = Item("slot" + std::to_string(i), {0, 0}, 1, true, content, {200, 200});
            auto* rect = static_cast<engine::RectTransform*>(slot->GetTransform());
            rect->SetAnchorMin({0, 0.5f});
            rect->SetAnchorMax({0, 0.5f});
            rect->SetPivot({0, 0.5f});
            rect->SetAnchoredPosition({i * 220.0f, 0});
            items.push_back(slot);
        }
        Start(items[0]);
    }
    SnapScrollRect* scroll = nullptr;
    std::vector<GameObject*> items;
};

TEST_F(ScrollTest, AnItemComingInFromTheRightLeaves130UnitsAndFromTheLeftNone) {
    Build(1600.0f, 7);  // 1100 units to scroll through
    const float span = 1100.0f;
    ASSERT_EQ(Navigation::ScrollRect(), scroll);
    // Slot 2 ends at 640, 140 past the view's right edge: 140 + 130 more.
    Navigation::UpdateScrollRectVisibility(items[2]);
    EXPECT_NEAR(scroll->TargetPosition(), (140.0f + 130.0f) / span, 1e-4f);
    Frames(90);  // the glide ends on its target
    EXPECT_NEAR(scroll->CurrentPosition(), (140.0f + 130.0f) / span, 1e-3f);
    EXPECT_FALSE(scroll->IsGliding());
    // Slot 0 now starts 270 left of the view: exactly that far back.
    Navigation::UpdateScrollRectVisibility(items[0]);
    EXPECT_NEAR(scroll->TargetPosition(), 0.0f, 1e-4f);
    // Fully in view: nothing moves.
    Frames(90);
    Navigation::UpdateScrollRectVisibility(items[1]);
    EXPECT_FALSE(scroll->IsGliding());
    // Moving to the front: the first child goes to 0, another to its place over the span.
    Navigation::MoveToFront(items[3]);
    EXPECT_NEAR(scroll->TargetPosition(), 660.0f / span, 1e-4f);
    Navigation::MoveToFront(items[0]);
    EXPECT_EQ(scroll->TargetPosition(), 0.0f);
}

TEST_F(ScrollTest, AContentThatFitsTheViewIsNeverScrolledToNoNumber) {
    Build(400.0f, 3);  // narrower than the view: its size beyond the anchors is negative
    Navigation::UpdateScrollRectVisibility(items[2]);
    Navigation::MoveToFront(items[1]);
    EXPECT_FALSE(scroll->IsGliding());
    Frames(5);
    EXPECT_TRUE(std::isfinite(scroll->CurrentPosition()));
    // A content exactly as wide as the view: a span of 0.
    scroll->content->SetSizeDelta({0, 0});
    Navigation::UpdateScrollRectVisibility(items[2]);
    Navigation::MoveToFront(items[2]);
    EXPECT_FALSE(scroll->IsGliding());
    EXPECT_TRUE(std::isfinite(scroll->CurrentPosition()));
}

TEST_F(ScrollTest, TheWheelDoesNotScroll) {
    Build(1600.0f, 7);
    engine::PointerEventData wheel(nullptr);
    wheel.scrollDelta = {0, -5};
    const float before = scroll->CurrentPosition();
    scroll->OnScroll(wheel);
    Frames(5);
    EXPECT_EQ(scroll->CurrentPosition(), before);
}

}  // namespace
