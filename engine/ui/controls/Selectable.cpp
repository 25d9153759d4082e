/*
 * Turns pointer and selection events into one visible state, and finds the neighbour a move should
 * select. The event handlers only store flags and then ask for an evaluation, which ranks the
 * flags into a state and starts a transition when that state differs from the one last shown.
 * Enabling puts an object on a process-wide list and disabling takes it off; the directional
 * search walks that list, so an override of either method has to call the base one. The type
 * registrations at the end bind field names to members.
 */
#include "engine/ui/controls/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

namespace {
// Never destroyed: selectables still alive when the process ends (a runtime torn down by its own static) take
// themselves off it after every function's statics are gone.
std::vector<Selectable*>& Registry() {
    static auto* all = new std::vector<Selectable*>();
    return *all;
}

// The point of the rectangle's edge in a local direction (the centre for no direction).
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
    // Without a rectangle the local origin stands in, so a search then starts from the object's
    // own position.
    if (!rect) return Vector3::Zero();
    const Rect r = rect->GetRect();
    const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // Dividing by the larger component pushes the direction out to the border of a square, which
    // is then scaled to the rectangle. For a 100 by 40 rectangle centred on the origin, (0.6, 0.8)
    // becomes (0.75, 1) and gives the point (37.5, 20) on the top edge. A zero direction skips the
    // division and yields the centre.
    const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    if (m > 0.0f) dir = dir / m;
    return Vector3(centre.x + r.width * dir.x * 0.5f, centre.y + r.height * dir.y * 0.5f, 0.0f);
}

// The centre in world space, so that selectables under different parents can be compared. It is
// worked out from the rectangle because the transform's position is the pivot, which need not be
// in the middle.
Vector3 RectCentre(const Selectable* s) {
    const RectTransform* rect = s->GetRectTransform();
    if (!rect) return s->GetTransform()->Position();
    const Rect r = rect->GetRect();
    return rect->TransformPoint(Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f));
}
}  // namespace

// This is the live list in the order of enabling, not a copy. Enabling or disabling a selectable
// while walking it changes the vector and invalidates iterators.
const std::vector<Selectable*>& Selectable::AllSelectables() { return Registry(); }

// A graphic that was assigned beforehand is kept; otherwise one on the same object is used. It may
// still be null afterwards, so the transitions test for it.
void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic) targetGraphic = GetGameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    EventSystem* es = EventSystem::Current();
    // Disabling cleared this flag, so it is read back from the event system: the object may
    // already be the selection when it is enabled, and the first state shown must reflect that.
    hasSelection = es && es->CurrentSelectedGameObject() == GetGameObject();
    // Forgetting what was shown makes the evaluation below run even for an unchanged state, and
    // makes it instant instead of a fade.
    shownOnce = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    InstantClearState();
}

// Drops the interaction flags and takes the state's look off the graphic at once. It does not go
// through the evaluation, which does nothing while the object is inactive. Animator triggers are
// left as they are.
void Selectable::InstantClearState() {
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    switch (transition) {
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor(engine::Color::White(), 0.0f, true, true);
            break;
        case Transition::SpriteSwap:
            // The image is only restored if a swap has recorded its own sprite; before that there
            // is nothing to put back.
            if (auto* image = dynamic_cast<Image*>(targetGraphic.Get()); image && normalSpriteKnown)
                image->SetSprite(normalSprite.Get());
            break;
        default: break;
    }
    shownOnce = false;
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    // The flag changes before the selection is given up, so a state evaluated during that call
    // already comes out as Disabled.
    interactable = value;
    // A selection that can no longer be used is given up.
    if (!interactable) {
        EventSystem* es = EventSystem::Current();
        if (es && es->CurrentSelectedGameObject() == GetGameObject() && !es->AlreadySelecting())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractionAllowed(GetTransform()); }

// The order of the tests is the priority, since several flags can be set together. An object that
// is both selected and under the pointer shows Selected, pressing it shows Pressed, and Disabled
// overrides them all.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    const SelectionState state = CurrentSelectionState();
    // Update comes through here too, so without this test a fade would be started again on each
    // update and the triggers set again.
    if (shownOnce && state == shownState) return;
    const bool instant = !shownOnce;
    // The state is recorded before the transition runs, so a nested evaluation from an override of
    // DoStateTransition sees it as already shown.
    shownOnce = true;
    shownState = state;
    DoStateTransition(state, instant);
}

// Canvas groups above may change at any time; the shown state follows them.
void Selectable::Update() { EvaluateAndTransitionToSelectionState(); }

// First picks the colour, sprite and trigger for the state, then applies only the one the
// transition kind uses. Normal keeps the initial values, where the null sprite means the image's
// own picture.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    engine::Color tint = colors.normalColor;
    Sprite* sprite = nullptr;
    const std::string* trigger = &animationTriggers.normalTrigger;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            sprite = spriteState.highlightedSprite.Get();
            trigger = &animationTriggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            sprite = spriteState.pressedSprite.Get();
            trigger = &animationTriggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            sprite = spriteState.selectedSprite.Get();
            trigger = &animationTriggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            sprite = spriteState.disabledSprite.Get();
            trigger = &animationTriggers.disabledTrigger;
            break;
    }
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic.Get())
                g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
            break;
        case Transition::SpriteSwap:
            if (auto* image = dynamic_cast<Image*>(targetGraphic.Get())) {
                // The image's own sprite is recorded once, before the first swap. Reading it later
                // could pick up a sprite belonging to some state and make that the normal one.
                if (!normalSpriteKnown) {
                    normalSprite = image->GetSprite();
                    normalSpriteKnown = true;
                }
                image->SetSprite(sprite ? sprite : normalSprite.Get());
            }
            break;
        case Transition::Animation:
            if (auto* animator = GetGameObject()->GetComponent<Animator>()) {
                // All five triggers are cleared before one is set, so a trigger left over from an
                // earlier state does not stay set beside the new one. Empty names are skipped,
                // which lets a state go without a trigger.
                for (const std::string* t : {&animationTriggers.normalTrigger, &animationTriggers.highlightedTrigger,
                                             &animationTriggers.pressedTrigger, &animationTriggers.selectedTrigger,
                                             &animationTriggers.disabledTrigger})
                    if (!t->empty()) animator->ResetTrigger(*t);
                if (!trigger->empty()) animator->SetTrigger(*trigger);
            }
            break;
    }
}

// Does nothing without an event system or while a selection change is already under way, so
// callers cannot take it for granted that the selection moved.
void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(GetGameObject());
}

// Candidates are measured from the point on this rectangle's edge that faces the direction to
// their own centres. The edge point needs the direction in local space, while the scoring is done
// in world space.
Selectable* Selectable::FindSelectable(Vector3 direction) {
    direction = direction.Normalized();
    const Vector3 localDir = GetTransform()->InverseTransformDirection(direction);
    const Vector3 pos = GetTransform()->TransformPoint(PointOnRectEdge(GetRectTransform(), {localDir.x, localDir.y}));
    float bestScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    for (Selectable* s : Registry()) {
        // A candidate with navigation mode None is never found by the search, but one with mode
        // Explicit still can be.
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        const Vector3 offset = RectCentre(s) - pos;
        const float dot = Vector3::Dot(direction, offset);
        // Only what lies ahead counts.
        if (dot <= 0.0f) continue;
        // The direction has length 1, so this is the cosine of the angle divided by the distance.
        // Going right, an offset of (100, 0) scores 100 / 10000 = 0.01 and beats the nearer (60,
        // 60) with 60 / 7200 = 0.0083. A zero offset was dropped by the test above, so the divisor
        // is not zero. On a tie the one enabled earlier stays.
        const float score = dot / offset.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

namespace {
// Modes are tested as bits, so a mode holding both the horizontal and the vertical bit passes both
// tests. Explicit is ruled out by name because its targets are assigned, not searched for.
bool HasHorizontal(Navigation::Mode m) {
    return (static_cast<int>(m) & static_cast<int>(Navigation::Mode::Horizontal)) != 0 &&
           m != Navigation::Mode::Explicit;
}
bool HasVertical(Navigation::Mode m) {
    return (static_cast<int>(m) & static_cast<int>(Navigation::Mode::Vertical)) != 0 && m != Navigation::Mode::Explicit;
}
}  // namespace

// An explicit target is returned as assigned, null included, without the filters of the search.
// Otherwise left is taken relative to this object's own rotation: turned by 180 degrees in its
// plane, it searches towards world right. The other three directions work the same way.
Selectable* Selectable::FindSelectableOnLeft() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.Get();
    return HasHorizontal(navigation.mode) ? FindSelectable(GetTransform()->Rotation() * Vector3(-1, 0, 0)) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.Get();
    return HasHorizontal(navigation.mode) ? FindSelectable(GetTransform()->Rotation() * Vector3(1, 0, 0)) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.Get();
    return HasVertical(navigation.mode) ? FindSelectable(GetTransform()->Rotation() * Vector3(0, 1, 0)) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.Get();
    return HasVertical(navigation.mode) ? FindSelectable(GetTransform()->Rotation() * Vector3(0, -1, 0)) : nullptr;
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // Explicit targets have not been checked before this point, so an inactive one is refused
    // here. With no usable target the selection stays where it is.
    if (target && target->IsActive()) eventData.SetSelectedObject(target->GetGameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
        case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
        case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press selects (menus that navigate keep the pressed item as the selection).
    if (IsInteractable() && navigation.mode != Navigation::Mode::None)
        if (EventSystem* es = eventData.GetEventSystem(); es && !es->AlreadySelecting())
            es->SetSelectedGameObject(GetGameObject(), &eventData);
    // The flag is set even if the object is not interactable or was not selected. Disabled
    // outranks it in the evaluation, so such a press does not show.
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // With the press gone, the state falls back to Selected if the object holds the selection,
    // else to Highlighted or Normal depending on the pointer.
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void ColorBlock::RegisterType(TypeRegistry& registry) {
    registry.Register<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::RegisterType(TypeRegistry& registry) {
    registry.Register<SpriteState>("SpriteState")
        .Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

void AnimationTriggers::RegisterType(TypeRegistry& registry) {
    registry.Register<AnimationTriggers>("AnimationTriggers")
        .Field("normalTrigger", &AnimationTriggers::normalTrigger)
        .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
        .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
        .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
        .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
}

void Selectable::RegisterType(TypeRegistry& registry) {
    registry.Enum<Transition>("Selectable.Transition", TRANSITION_NAMES);
    registry.Register<Selectable, UIBehaviour>("Selectable")
        .Field("navigation", &Selectable::navigation)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("animationTriggers", &Selectable::animationTriggers)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
