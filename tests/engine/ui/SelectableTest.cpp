/*
 * Plays a user at the UI controls: the tests queue mouse, wheel and key input, run a frame so that
 * the event system can turn it into events, and then read the control's state, tint, value or
 * listener calls. The fixtures build on one another: the base one makes the event system and
 * canvas, the derived ones add a cross of buttons or a scroll view. Input that is queued shows no
 * effect until a frame has run, so the mouse helpers each end with one. Where the input path is
 * not the point, a test hands event data straight to the handler instead.
 */
#include "UiTestSupport.h"

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/StandaloneInputModule.h"

namespace uitest {

using State = Selectable::SelectionState;

// An overlay canvas (world units are screen pixels) with a graphic raycaster, an event system with the standalone
// module, and the mouse driven through queued input.
class SelectableTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Input is static state that outlives a test, so it is cleared on both sides of one.
        // KeysMoveTheSelectionAndSubmitClicksTheSelectedButton, for instance, ends with Return
        // still held down.
        Input::Reset();
        // Ties the input update to the start of the frame, so what a test queued before Frames(1)
        // is taken in before that frame's UI work. Without it the queued mouse and key changes
        // would not reach the input module.
        Runtime::Get().frameStarted += Delegate<>::Callable([] { Input::BeginFrame(Time::UnscaledDeltaTime()); });
        auto* es = GameObject::Create("EventSystem");
        eventSystem = es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        canvas = MakeCanvas();
        canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override {
        UiTest::TearDown();
        Input::Reset();
    }
    // An element with its lower left corner at `position`.
    template <class T>
    T* Make(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
        // Anchors and pivot at zero make `position` the offset from the parent's lower left
        // corner: {100, 100} with size {200, 50} covers x 100 to 300 and y 100 to 150.
        RectTransform* rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, position, size);
        // The image is what the raycaster can hit, and also the graphic that tests later read
        // through targetGraphic without assigning it. It is put on before the control so that it
        // is there to be found.
        rt->GetGameObject()->AddComponent<Image>();
        return rt->GetGameObject()->AddComponent<T>();
    }
    // Moving takes a frame of its own, so the element under the pointer is entered before a press
    // arrives.
    void MouseTo(Vector2 p) {
        Input::QueueMousePosition(p);
        Frames(1);
    }
    // One frame for each change of the button: a press and its release queued for the same frame
    // could not be observed as two states.
    void MouseButton(bool down) {
        Input::QueueMouseButton(0, down);
        Frames(1);
    }
    // Takes three frames and leaves the pointer where it was, so the clicked element is still
    // hovered afterwards.
    void Click(Vector2 p) {
        MouseTo(p);
        MouseButton(true);
        MouseButton(false);
    }

    EventSystem* eventSystem = nullptr;
    Canvas* canvas = nullptr;
};

// Walks one button through its five states in the order a user would meet them, with the click
// counter showing that the click comes with the release and stops once the button is disabled.
TEST_F(SelectableTest, AButtonShowsItsStatesAndClicksOnlyWhenInteractable) {
    auto* button = Make<Button>(canvas->GetTransform(), "Play", {100, 100}, {200, 50});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
    MouseTo({150, 120});
    EXPECT_EQ(button->CurrentSelectionState(), State::Highlighted);
    MouseButton(true);
    EXPECT_EQ(button->CurrentSelectionState(), State::Pressed);
    MouseButton(false);
    EXPECT_EQ(clicks, 1);
    // The press selected it.
    EXPECT_EQ(button->CurrentSelectionState(), State::Selected);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), button->GetGameObject());

    // The tint follows the state within the fade time.
    Frames(10);
    EXPECT_EQ(button->targetGraphic->TintColor(), button->colors.selectedColor);

    button->SetInteractable(false);
    EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr) << "a disabled selection is given up";
    // The pointer is already there; the full click is repeated to show that neither press nor
    // release gets through, so the count stays at 1.
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
    Frames(10);
    EXPECT_EQ(button->targetGraphic->TintColor(), button->colors.disabledColor);
}

TEST_F(SelectableTest, SpriteSwapShowsEachStatesPictureAndFallsBackToTheNormalOne) {
    auto* texture = Texture2D::Create(4, 4);
    // Both sprites show the same area of the same texture. The checks compare pointers, so the two
    // are told apart all the same.
    Sprite* normal = Sprite::Create(texture, Rect(), {0.5f, 0.5f});
    Sprite* pressed = Sprite::Create(texture, Rect(), {0.5f, 0.5f});
    auto* button = Make<Button>(canvas->GetTransform(), "Swap", {0, 0}, {100, 100});
    auto* image = static_cast<Image*>(button->targetGraphic.Get());
    image->SetSprite(normal);
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressed;
    MouseTo({50, 50});
    EXPECT_EQ(image->GetSprite(), normal) << "highlighted has no picture of its own";
    MouseButton(true);
    EXPECT_EQ(image->GetSprite(), pressed);
    MouseButton(false);
    // After the release the button is selected, and spriteState has no picture for that state
    // either, so the normal one returns.
    EXPECT_EQ(image->GetSprite(), normal);
}

TEST_F(SelectableTest, ACanvasGroupThatBlocksNoRaycastsLetsClicksThroughToWhatIsBehind) {
    auto* back = Make<Button>(canvas->GetTransform(), "Back", {0, 0}, {300, 300});
    // The panel stretches over the whole canvas but has no graphic, so it cannot be hit itself. As
    // a later sibling of Back it puts Front, x and y 50 to 150, over Back's 0 to 300; the click at
    // (100, 100) is inside both.
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* front = Make<Button>(panel, "Front", {50, 50}, {100, 100});
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    int backClicks = 0, frontClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    front->onClick.AddListener([&] { ++frontClicks; });
    Click({100, 100});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Front drops out of the ray cast altogether, so the same click now finds Back as the first
    // hit.
    group->blocksRaycasts = false;
    Click({100, 100});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // A group that is not interactable disables what is below it (it is still hit, so nothing behind is clicked).
    group->blocksRaycasts = true;
    group->interactable = false;
    // The group was changed by plain assignment, so a frame runs before the button's state is
    // read.
    Frames(1);
    EXPECT_EQ(front->CurrentSelectionState(), State::Disabled);
    Click({100, 100});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

// Four buttons in a cross: west, centre, east, and north above the centre; south of the centre is empty.
class NavigationTest : public SelectableTest {
protected:
    void SetUp() override {
        SelectableTest::SetUp();
        // The middles of the rectangles are West (100, 275), Centre (400, 275), East (700, 275),
        // North (430, 475) and FarEast (725, 325). The expectations of the navigation tests rest
        // on these distances, so moving a button can change which neighbour is found.
        west = Make<Button>(canvas->GetTransform(), "West", {50, 250}, {100, 50});
        centre = Make<Button>(canvas->GetTransform(), "Centre", {350, 250}, {100, 50});
        east = Make<Button>(canvas->GetTransform(), "East", {650, 250}, {100, 50});
        north = Make<Button>(canvas->GetTransform(), "North", {380, 450}, {100, 50});
        // Further off to the right but nearly in line: the nearer, straighter one wins.
        farEast = Make<Button>(canvas->GetTransform(), "FarEast", {700, 300}, {50, 50});
        Update();
        Frames(1);  // the input module becomes active
    }
    // Selects `from`, sends it a move event without going through keys or the input module, and
    // returns what is selected afterwards. When the move finds no target the selection stays, so
    // the result is `from` itself; null means that nothing is selected or that the selected object
    // has no Selectable.
    Selectable* Step(Selectable* from, MoveDirection dir) {
        eventSystem->SetSelectedGameObject(from->GetGameObject());
        AxisEventData data(eventSystem);
        data.moveDir = dir;
        ExecuteEvents::Execute<IMoveHandler>(from->GetGameObject(), data);
        GameObject* now = eventSystem->CurrentSelectedGameObject();
        return now ? now->GetComponent<Selectable>() : nullptr;
    }
    Button *west = nullptr, *centre = nullptr, *east = nullptr, *north = nullptr, *farEast = nullptr;
};

TEST_F(NavigationTest, AutomaticNavigationPicksTheNearestSelectableInTheDirection) {
    EXPECT_EQ(Step(centre, MoveDirection::Right), east);
    EXPECT_EQ(Step(centre, MoveDirection::Left), west);
    EXPECT_EQ(Step(centre, MoveDirection::Up), north);
    EXPECT_EQ(Step(centre, MoveDirection::Down), centre) << "nothing below: the selection stays";
    // From North the centre is 30 left and 200 down, while West, East and FarEast are each about
    // 300 to the side, so the straightest candidate wins.
    EXPECT_EQ(Step(north, MoveDirection::Down), centre);
    // What cannot be chosen is passed over.
    east->SetInteractable(false);
    EXPECT_EQ(Step(centre, MoveDirection::Right), farEast);
    // Mode None takes FarEast out as a target, not just as a starting point. East is still
    // disabled, which leaves nothing on the right.
    farEast->navigation.mode = Navigation::Mode::None;
    EXPECT_EQ(Step(centre, MoveDirection::Right), centre) << "north is up, not to the right";
}

TEST_F(NavigationTest, ExplicitAndOneAxisNavigation) {
    centre->navigation.mode = Navigation::Mode::Explicit;
    // The link overrides the geometry: East lies to the right, yet the move goes to North.
    centre->navigation.selectOnRight = north;
    EXPECT_EQ(Step(centre, MoveDirection::Right), north);
    EXPECT_EQ(Step(centre, MoveDirection::Left), centre) << "no explicit link to the left";
    // Horizontal goes back to searching, but along one axis: up is ignored although North is
    // there, and left finds West without a link.
    centre->navigation.mode = Navigation::Mode::Horizontal;
    EXPECT_EQ(Step(centre, MoveDirection::Up), centre);
    EXPECT_EQ(Step(centre, MoveDirection::Left), west);
}

TEST_F(NavigationTest, KeysMoveTheSelectionAndSubmitClicksTheSelectedButton) {
    int clicks = 0;
    east->onClick.AddListener([&] { ++clicks; });
    eventSystem->SetSelectedGameObject(centre->GetGameObject());
    // The whole path from key to selection this time. The key goes down in one frame and up in the
    // next, so it makes a single step.
    Input::QueueKey(KeyCode::RightArrow, true);
    Frames(1);
    Input::QueueKey(KeyCode::RightArrow, false);
    Frames(1);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), east->GetGameObject());
    // The submit comes with the press: the click is counted while the key is still down.
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // A submit shows the pressed state for the fade time, then the state it is in.
    Frames(3);
    // Compared with the selected colour by inequality, since the tint may be partway through a
    // fade at this point.
    EXPECT_NE(east->targetGraphic->TintColor(), east->colors.selectedColor);
    // Long enough for the pressed display to end and for the fade back to the selected colour.
    Frames(20);
    EXPECT_EQ(east->targetGraphic->TintColor(), east->colors.selectedColor);
}

TEST_F(SelectableTest, TogglesFlipAndAGroupKeepsExactlyOneOn) {
    auto* group = canvas->GetGameObject()->AddComponent<ToggleGroup>();
    auto* a = Make<Toggle>(canvas->GetTransform(), "A", {0, 0}, {50, 50});
    auto* b = Make<Toggle>(canvas->GetTransform(), "B", {100, 0}, {50, 50});
    std::vector<std::string> changes;
    // The listeners go on before the toggles join the group, so the change made by the group
    // itself is recorded as well.
    a->onValueChanged.AddListener([&](const bool& on) { changes.push_back(on ? "A on" : "A off"); });
    b->onValueChanged.AddListener([&](const bool& on) { changes.push_back(on ? "B on" : "B off"); });
    a->SetGroup(group);
    b->SetGroup(group);
    Frames(1);  // the group's first frame turns its first toggle on
    EXPECT_TRUE(a->IsOn());
    Click({125, 25});
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    Click({125, 25});
    EXPECT_TRUE(b->IsOn()) << "the last one on cannot be switched off";
    // Switching to B reports A going off before B comes on. The second click on B is refused, yet
    // B still reports its unchanged value, hence "B on" twice.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on", "B on"}));
    group->allowSwitchOff = true;
    Click({125, 25});
    EXPECT_FALSE(b->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without a group a toggle flips on submit too; its check mark fades with it.
    auto* loose = Make<Toggle>(canvas->GetTransform(), "Loose", {300, 0}, {50, 50});
    loose->GetGameObject()->SetActive(false);  // as scene data would have it: the check mark set before it wakes
    loose->graphic = MakeRect(loose->GetTransform(), "Check", {20, 20})->GetGameObject()->AddComponent<Image>();
    loose->GetGameObject()->SetActive(true);
    Frames(1);
    // An unchecked mark is hidden through the alpha of its tint; its colour and its enabled state
    // are not touched by the test.
    EXPECT_FLOAT_EQ(loose->graphic->TintColor().a, 0.0f);
    BaseEventData data(eventSystem);
    ExecuteEvents::Execute<ISubmitHandler>(loose->GetGameObject(), data);
    EXPECT_TRUE(loose->IsOn());
    Frames(10);
    EXPECT_FLOAT_EQ(loose->graphic->TintColor().a, 1.0f);
}

TEST_F(SelectableTest, ASliderFollowsPressesAndDragsAndStepsOnMoves) {
    auto* slider = Make<Slider>(canvas->GetTransform(), "Volume", {100, 100}, {400, 20});
    // The fill area has the slider's own extent, x 100 to 500, so a pointer at x stands for (x -
    // 100) / 400: 400 gives 0.75 and 200 gives 0.25.
    RectTransform* fillArea = MakeRect(slider->GetTransform(), "Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* fill = MakeRect(fillArea, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    slider->fillRect = fill;
    // Starts outside the slider's range of 0 to 1, so a listener that was not called cannot pass
    // for one that heard a value.
    float heard = -1.0f;
    slider->onValueChanged.AddListener([&](const float& v) { heard = v; });
    Update();

    MouseTo({400, 110});  // three quarters along
    MouseButton(true);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(heard, 0.75f, 1e-4f);
    MouseTo({200, 110});  // dragging has no threshold on a slider
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    // Far outside the slider, but the button is still held, so the drag goes on and the value
    // stops at the lower end.
    MouseTo({-100, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    MouseButton(false);

    AxisEventData move(eventSystem);
    move.moveDir = MoveDirection::Right;
    slider->OnMove(move);
    // One step is a tenth of the range, here from 0 to 0.1.
    EXPECT_NEAR(slider->Value(), 0.1f, 1e-5f);
    // The range is widened before SetValue, as 3.4 lies beyond the maximum of 1 used so far. With
    // a range of 10 a tenth is 1, so the next step goes from 3 to 4.
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->OnMove(move);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
}

// A 200 x 200 view on a 200 x 600 list whose top starts at the view's top.
class ScrollRectTest : public SelectableTest {
protected:
    void SetUp() override {
        SelectableTest::SetUp();
        RectTransform* viewRect =
            MakeRect(canvas->GetTransform(), "View", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
        // Gives the view a graphic, without which presses and the wheel would have nothing to hit
        // there.
        viewRect->GetGameObject()->AddComponent<Image>();
        scroll = viewRect->GetGameObject()->AddComponent<ScrollRect>();
        // Anchored to the view's top edge with the pivot at its own top, so AnchoredPosition().y
        // is how far the list has been scrolled: 0 at the top, 600 - 200 = 400 at the end.
        content = MakeRect(viewRect, "Content", {0, 1}, {1, 1}, {0.5f, 1.0f}, {}, {0, 600});
        scroll->content = content;
        scroll->horizontal = false;
        Update();
        Frames(1);
    }
    // Presses at `from`, moves in equal steps of a frame each and releases at `to`. From y 250 to
    // 150 in 5 steps the pointer passes 230, 210, 190, 170 and 150. With 0 steps it is just a
    // press and a release at `from`.
    void Drag(Vector2 from, Vector2 to, int steps) {
        MouseTo(from);
        MouseButton(true);
        for (int i = 1; i <= steps; ++i) MouseTo(from + (to - from) * (static_cast<float>(i) / steps));
        MouseButton(false);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndItGlidesOnAfterTheRelease) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    MouseTo({200, 150});
    MouseButton(true);
    for (int y = 170; y <= 250; y += 20) MouseTo({200, static_cast<float>(y)});
    // The drag begins past the threshold (at 170) and the content follows the pointer from there.
    EXPECT_NEAR(content->AnchoredPosition().y, 80.0f, 1e-3f);
    MouseButton(false);
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    Frames(30);
    const float glided = content->AnchoredPosition().y;
    EXPECT_GT(glided, released + 10.0f) << "inertia";
    Frames(300);
    // Exactly zero, so the velocity has to be cut off at some point and not merely shrink from
    // frame to frame.
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero()) << "and it comes to rest";
    // The glide may not carry the list past its end at 400; the half unit allows for the elastic
    // edge.
    EXPECT_LE(content->AnchoredPosition().y, 400.0f + 0.5f);
}

TEST_F(ScrollRectTest, PastTheEndElasticSpringsBackAndClampedStops) {
    Drag({200, 250}, {200, 150}, 5);  // pulls the top down into the view
    const float stretched = content->AnchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f) << "rubber: less than the pointer moved";
    Frames(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({200, 250}, {200, 150}, 5);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    // Goes on well above the view. The pointer travels 750, more than the 400 the list can move,
    // so the content stops at its end and the normalized position, which counts from the bottom,
    // is 0.
    Drag({200, 150}, {200, 900}, 5);
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, TheWheelAndAScrollbarMoveTheContentAndTheScrollbarFollows) {
    // Without inertia the content moves by the wheel's amount alone, and the position can be
    // checked exactly: 2 notches times 30 is 60.
    scroll->inertia = false;
    scroll->scrollSensitivity = 30.0f;
    MouseTo({200, 200});
    Input::QueueScroll({0.0f, -2.0f});  // wheel down: further down the list
    Frames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 60.0f, 1e-3f);

    RectTransform* barRect = MakeRect(canvas->GetTransform(), "Bar", {0, 0}, {0, 0}, {0, 0}, {300, 100}, {20, 200});
    barRect->GetGameObject()->AddComponent<Image>();
    RectTransform* handle = MakeRect(barRect, "Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* bar = barRect->GetGameObject()->AddComponent<Scrollbar>();
    bar->handleRect = handle;
    // The value has to grow upwards to match the normalized position, where 1 is the top of the
    // list.
    bar->direction = Scrollbar::Direction::BottomToTop;
    scroll->verticalScrollbar = bar;
    Frames(1);
    // The link works both ways. First the list sets the bar: the size is the visible third, and
    // after scrolling 60 of 400 the value is 0.85. Then the bar sets the list: 0 takes it to the
    // end.
    EXPECT_NEAR(bar->Size(), 200.0f / 600.0f, 1e-4f);
    EXPECT_NEAR(bar->Value(), 1.0f - 60.0f / 400.0f, 1e-4f);
    bar->SetValue(0.0f);
    Frames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 1e-3f);
}

TEST_F(SelectableTest, AnEventTriggerHandsEventsToItsLists) {
    auto* image = MakeRect(canvas->GetTransform(), "Pad", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100})
                      ->GetGameObject()
                      ->AddComponent<Image>();
    auto* trigger = image->GetGameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // Room for all three up front, so the vector does not reallocate while it grows. That would
    // transfer the earlier entries to new storage, and a copied callback would lose its listener.
    trigger->triggers.reserve(3);
    for (auto [id, name] :
         {std::pair{EventTriggerType::PointerDown, "down"}, std::pair{EventTriggerType::PointerUp, "up"},
          std::pair{EventTriggerType::Cancel, "cancel"}}) {
        trigger->triggers.emplace_back();
        trigger->triggers.back().eventID = id;
        // Listeners are added in place: copying a callback list keeps only its stored entries.
        trigger->triggers.back().callback.AddListener(
            [&seen, n = std::string(name)](const BaseEventData&) { seen.push_back(n); });
    }
    Click({50, 50});
    BaseEventData data(eventSystem);
    // No input is queued for a cancel, so it is sent to the object directly.
    ExecuteEvents::Execute<ICancelHandler>(image->GetGameObject(), data);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "cancel"}));
}

}  // namespace uitest
