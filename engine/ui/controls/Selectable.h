#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/UIBehaviour.h"
#include "engine/ui/controls/Navigation.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class TypeRegistry;

// The target graphic's colour in each state, multiplied by the multiplier, faded over fadeDuration (unscaled).
struct ColorBlock {
    engine::Color normalColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color highlightedColor = engine::Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
    engine::Color pressedColor = engine::Color(0.7843137f, 0.7843137f, 0.7843137f, 1.0f);
    engine::Color selectedColor = engine::Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
    engine::Color disabledColor = engine::Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static void RegisterType(TypeRegistry& registry);
};

// The target image's picture in each state (none keeps the normal one).
struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
    static void RegisterType(TypeRegistry& registry);
};

// The animator triggers set on entering each state.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
    static void RegisterType(TypeRegistry& registry);
};

// Something the player can point at, press and select: it shows its state (normal, highlighted, pressed,
// selected, disabled) through a colour tint, a sprite swap or animator triggers, and passes the selection on when
// a move event reaches it. A canvas group above that is not interactable makes it disabled.
class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    static constexpr EnumName<Transition> TRANSITION_NAMES[] = {{Transition::None, "None"},
                                                                {Transition::ColorTint, "ColorTint"},
                                                                {Transition::SpriteSwap, "SpriteSwap"},
                                                                {Transition::Animation, "Animation"}};
    enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;

    // Makes this the event system's selection.
    virtual void Select();

    // Where a move in each direction leads (null: nowhere).
    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();
    // The interactable selectable that lies best in the direction (world space) from this one's edge: the one
    // with the highest dot(dir, offset) / |offset|^2, so near and straight ahead wins.
    Selectable* FindSelectable(Vector3 direction);

    // Every enabled selectable.
    static const std::vector<Selectable*>& AllSelectables();

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Shows the current state when it changed since it was last shown.
    void EvaluateAndTransitionToSelectionState();
    bool IsPointerInside() const { return isPointerInside; }
    bool IsPointerDown() const { return isPointerDown; }
    bool HasSelection() const { return hasSelection; }

private:
    void Navigate(AxisEventData& eventData, Selectable* target);
    void InstantClearState();

    bool interactable = true;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
    bool shownOnce = false;
    SelectionState shownState = SelectionState::Normal;
    // The target image's own picture, put back by the sprite swap for the states without one.
    Ref<Sprite> normalSprite;
    bool normalSpriteKnown = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
