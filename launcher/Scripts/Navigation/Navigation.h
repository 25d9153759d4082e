#pragma once

#include <utility>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Corvane::Launcher {

class LauncherView;
class SnapScrollRect;

// The launcher's two cursors over its interactive objects: the highlight (where the pointer or the pad is) and the
// selection (the chosen item, whose preview plays). The objects are the highlightable items below the view, in
// three rows; pad and keyboard commands move through them, pointer input arrives through the items themselves.
// All state is run-wide; Reset clears it before the first scene and the launcher clears it when it goes. Every
// object is held weakly: an item that was destroyed is simply no longer there.
class Navigation {
public:
    static constexpr int ROW_COUNT = 3;
    // Layout units left free past an item brought into view from the right (none from the left).
    static constexpr float RIGHT_SCROLL_MARGIN = 130.0f;

    // Empty rows, no cursors, no scroll view, inactive, no subscribers.
    static void Reset();
    // Collects the highlightable items below the view into their rows (each sorted by sibling order), finds the
    // scroll view and selects the first selection.
    static void Initialize(LauncherView* view, engine::GameObject* firstSelection);

    static bool IsActive();
    // Raises ActivationChanged when the value changes.
    static void SetActive(bool active);

    static engine::GameObject* Selection();
    // Ignored for none or an object without a SelectableItem; otherwise it also becomes the highlight, then
    // SelectionChanged is raised (also when it was the selection already).
    static void SetSelection(engine::GameObject* value);
    static engine::GameObject* Highlight();
    // Ignored for none or an object without a HighlightableItem; HighlightChanged is raised every time.
    static void SetHighlight(engine::GameObject* value);

    // A command from the pad or the keyboard, from the highlight; nothing while inactive.
    static void Navigate(InputNavigation navigation);
    // The same from the selection (the side buttons).
    static void NavigateNews(InputNavigation navigation);
    static void Navigate(engine::GameObject* from, InputNavigation navigation);

    // The next active member of from's row, `steps` (+1 or -1) at a time, wrapping; none when the row has no other
    // active member but from itself (then from), or from is in no row.
    static engine::GameObject* FindHorizontal(engine::GameObject* from, int steps);
    // The object the direction points at from from's edge, in from's row or a neighbouring one: the previous
    // highlight when it lies that way, else the best of (v.d)/|v|^2.
    static engine::GameObject* FindByDirection(engine::GameObject* from, engine::Vector3 direction);
    // (row, index in row); (-1, -1) for an object in no row.
    static std::pair<int, int> GetInfo(engine::GameObject* object);

    static bool TrySelect(engine::GameObject* item);
    static bool TryHighlight(engine::GameObject* item);
    static void TryClick(engine::GameObject* object);
    // Glides the scroll view so a selectable object is in view (130 units spare past it on the right).
    static void UpdateScrollRectVisibility(engine::GameObject* object);
    static void MoveToFront(engine::GameObject* object);
    // Back on the launcher sends the game to the background where the platform has such a thing.
    static void Back();

    static engine::Event<engine::GameObject*>& SelectionChanged();
    static engine::Event<engine::GameObject*>& HighlightChanged();
    static engine::Event<engine::GameObject*>& WasClicked();
    static engine::Event<bool>& ActivationChanged();

    static SnapScrollRect* ScrollRect();
    static int RowSize(int row);
    static engine::GameObject* RowMember(int row, int index);
};

}  // namespace Corvane::Launcher
