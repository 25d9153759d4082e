/*
 * Keeps one shared navigation state: the rows of items, the selection, the highlight and the
 * events that announce their changes. Initialize fills the rows from a view's children, and
 * directional input then looks up a target in them, moves selection and highlight to it and
 * scrolls it into view. Directional input, clicks and the Try methods do nothing while navigation
 * is inactive, whereas SetSelection and SetHighlight work regardless.
 */
#include "launcher/Scripts/Navigation/Navigation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/ui/canvas/RectTransform.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Navigation/HighlightableItem.h"
#include "launcher/Scripts/Navigation/SelectableItem.h"
#include "launcher/Scripts/Navigation/SnapScrollRect.h"

namespace Corvane::Launcher {
namespace {

constexpr const char* TAG = "Navigation";

struct NavigationState {
    // Indexed by row number; Initialize sorts the members of a row by sibling index, which gives
    // the left and right order.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> uiRows;
    // Every member in the order it was entered, with its row.
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> rowTable;
    engine::Ref<engine::GameObject> selection;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> lastHighlight;
    engine::Ref<SnapScrollRect> scrollRect;
    bool isActive = false;
    engine::Event<engine::GameObject*> selectionChanged;
    engine::Event<engine::GameObject*> highlightChanged;
    engine::Event<engine::GameObject*> wasClicked;
    engine::Event<bool> activationChanged;
};

// The state is built on first use, so items can subscribe to its events before Initialize has run.
NavigationState& Nav() {
    static NavigationState state;
    return state;
}

bool Carries(engine::GameObject* object, bool selectable) {
    if (!object) return false;
    return selectable ? object->GetComponent<SelectableItem>() != nullptr
                      : object->GetComponent<HighlightableItem>() != nullptr;
}

// The centre of the object's rectangle in world space (its origin when it has none).
engine::Vector3 WorldCentre(engine::GameObject* object) {
    engine::Transform* transform = object->GetTransform();
    if (auto* rect = engine::ComponentCast<engine::RectTransform>(transform)) {
        const engine::Vector2 centre = rect->GetRect().Center();
        return rect->TransformPoint({centre.x, centre.y, 0.0f});
    }
    return transform->Position();
}

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? engine::ComponentCast<engine::RectTransform>(object->GetTransform()) : nullptr;
}

}  // namespace

// Replaces the events along with the rest, so handlers subscribed earlier are gone and must be
// added again.
void Navigation::Reset() { Nav() = NavigationState{}; }

// Rebuilds the rows but leaves the active flag and the subscribers alone. A null view gives three
// empty rows, and a first selection that is null or not selectable leaves the old selection in
// place.
void Navigation::Initialize(LauncherView* view, engine::GameObject* firstSelection) {
    NavigationState& s = Nav();
    s.uiRows.assign(ROW_COUNT, {});
    s.rowTable.clear();
    s.scrollRect = nullptr;
    if (view) {
        // Inactive children are entered too; the searches test ActiveSelf at the time of a move,
        // so an item may be switched on later without another Initialize.
        for (HighlightableItem* item : view->GetComponentsInChildren<HighlightableItem>(true)) {
            const int row = item->Row();
            if (row < 0 || row >= ROW_COUNT) {
                Utils::Log("Item " + item->GetGameObject()->name + " names row " + std::to_string(row) +
                               ", not 0, 1 or 2; it is left out",
                           TAG);
                continue;
            }
            s.uiRows[row].push_back(item->GetGameObject());
            s.rowTable.emplace_back(item->GetGameObject(), row);
        }
        // Stable, so members with equal sibling indices under different parents keep the order in
        // which they were found.
        for (auto& row : s.uiRows)
            std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) {
                return a->GetTransform()->GetSiblingIndex() < b->GetTransform()->GetSiblingIndex();
            });
        s.scrollRect = view->GetComponentInChildren<SnapScrollRect>();
    }
    SetSelection(firstSelection);
}

bool Navigation::IsActive() { return Nav().isActive; }

void Navigation::SetActive(bool active) {
    NavigationState& s = Nav();
    if (s.isActive == active) return;
    s.isActive = active;
    s.activationChanged.Invoke(active);
}

engine::GameObject* Navigation::Selection() { return Nav().selection.Get(); }

void Navigation::SetSelection(engine::GameObject* value) {
    // Null or an object without a SelectableItem is ignored, so the selection cannot be cleared
    // this way.
    if (!Carries(value, true)) return;
    Nav().selection = value;
    // Runs after the selection is stored and before its event, so highlight handlers already see
    // the new selection.
    SetHighlight(value);
    Nav().selectionChanged.Invoke(value);
}

engine::GameObject* Navigation::Highlight() { return Nav().highlight.Get(); }

void Navigation::SetHighlight(engine::GameObject* value) {
    if (!Carries(value, false)) return;
    NavigationState& s = Nav();
    s.lastHighlight = s.highlight;
    s.highlight = value;
    s.highlightChanged.Invoke(value);
}

void Navigation::Navigate(InputNavigation navigation) { Navigate(Highlight(), navigation); }

void Navigation::NavigateNews(InputNavigation navigation) { Navigate(Selection(), navigation); }

// Left and right stay within the row, up and down search by position. A null start finds no
// target, and Select on it does nothing.
void Navigation::Navigate(engine::GameObject* from, InputNavigation navigation) {
    if (!IsActive()) return;
    engine::GameObject* target = nullptr;
    switch (navigation) {
        case InputNavigation::Left: target = FindHorizontal(from, -1); break;
        case InputNavigation::Right: target = FindHorizontal(from, 1); break;
        case InputNavigation::Up: target = FindByDirection(from, {0.0f, 1.0f, 0.0f}); break;
        case InputNavigation::Down: target = FindByDirection(from, {0.0f, -1.0f, 0.0f}); break;
        case InputNavigation::Select: TryClick(from); return;
        case InputNavigation::Back: Back(); return;
    }
    if (!target) return;
    // SetSelection ignores a target that is not selectable; the separate SetHighlight still moves
    // the highlight to it.
    SetSelection(target);
    SetHighlight(target);
    UpdateScrollRectVisibility(target);
}

// Finds the row through rowTable, then the position within the sorted row; {-1, -1} means the
// object is null or in no row.
std::pair<int, int> Navigation::GetInfo(engine::GameObject* object) {
    if (!object) return {-1, -1};
    const NavigationState& s = Nav();
    for (const auto& [member, row] : s.rowTable) {
        if (member.Get() != object) continue;
        const auto& members = s.uiRows[row];
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].Get() == object) return {row, static_cast<int>(i)};
    }
    return {-1, -1};
}

engine::GameObject* Navigation::FindHorizontal(engine::GameObject* from, int steps) {
    const auto [row, index] = GetInfo(from);
    if (row < 0) return nullptr;
    const auto& members = Nav().uiRows[row];
    const int count = static_cast<int>(members.size());
    int at = index;
    for (int walked = 0; walked < count; ++walked) {
        // Adding count before the second remainder keeps the index from going negative: in a row
        // of 4, a step of -1 from index 0 gives (-1 + 4) % 4 = 3, so the walk wraps to the other
        // end.
        at = ((at + steps) % count + count) % count;
        engine::GameObject* candidate = members[at].Get();
        // With single steps the last place walked to is the start itself, so a sole active member
        // is its own target.
        if (candidate && candidate->ActiveSelf()) return candidate;
    }
    return nullptr;
}

// Picks the active object that lies best ahead of the edge of `from`, at most one row away, or
// null when nothing lies ahead.
engine::GameObject* Navigation::FindByDirection(engine::GameObject* from, engine::Vector3 direction) {
    if (!from || direction.SqrMagnitude() == 0.0f) return nullptr;
    const engine::Vector3 d = direction.Normalized();
    // The point of from's edge that the direction leaves through.
    engine::Transform* transform = from->GetTransform();
    // The rectangle is measured in the object's own axes, so the direction is brought into them,
    // and TransformPoint later takes the edge point back to world space.
    engine::Vector3 local = transform->InverseTransformDirection(d);
    engine::Vector2 centre{0.0f, 0.0f};
    engine::Vector2 half{0.0f, 0.0f};
    if (auto* rect = RectOf(from)) {
        centre = rect->GetRect().Center();
        half = rect->GetRect().Size() * 0.5f;
    }
    if (local.SqrMagnitude() >= 1e-10f) {
        // Scales the larger component to 1 so that the point reaches the border: straight up with
        // a half size of (100, 50) gives an offset of (0, 50) from the centre.
        const float larger = std::max(std::fabs(local.x), std::fabs(local.y));
        if (larger > 0.0f) local = local / larger;
    }
    const engine::Vector3 edge =
        transform->TransformPoint({centre.x + local.x * half.x, centre.y + local.y * half.y, 0.0f});

    const int fromRow = GetInfo(from).first;
    const NavigationState& s = Nav();
    engine::GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& [member, row] : s.rowTable) {
        engine::GameObject* candidate = member.Get();
        if (!candidate || candidate == from || !candidate->ActiveSelf()) continue;
        // A start that is in no row counts as row -1, which leaves only row 0 within reach.
        if (std::abs(row - fromRow) > 1) continue;
        const engine::Vector3 v = WorldCentre(candidate) - edge;
        const float along = engine::Vector3::Dot(v, d);
        // Drops whatever is level with the edge or behind it, which also keeps the squared length
        // below from being zero.
        if (along <= 0.0f) continue;
        if (candidate == s.lastHighlight.Get()) return candidate;
        // Favours near and well-aligned objects, as this equals the cosine of the angle divided by
        // the distance. One 100 units straight ahead scores 100 / 10000 = 0.01; one also 100 units
        // to the side scores 100 / 20000 = 0.005.
        const float score = along / v.SqrMagnitude();
        if (!best || score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

// The result tells only whether navigation was active; an item that cannot be selected is ignored
// and still gives true.
bool Navigation::TrySelect(engine::GameObject* item) {
    if (!IsActive()) return false;
    SetSelection(item);
    UpdateScrollRectVisibility(item);
    return true;
}

bool Navigation::TryHighlight(engine::GameObject* item) {
    if (!IsActive()) return false;
    SetHighlight(item);
    return true;
}

void Navigation::TryClick(engine::GameObject* object) {
    if (!IsActive() || !object) return;
    Nav().wasClicked.Invoke(object);
}

// Scrolls just far enough to show an object that sticks out of the view on either side; one that
// is fully inside causes no scrolling.
void Navigation::UpdateScrollRectVisibility(engine::GameObject* object) {
    if (!Carries(object, true)) return;
    SnapScrollRect* scroll = Nav().scrollRect.Get();
    engine::RectTransform* item = RectOf(object);
    if (!scroll || !item || !scroll->content) return;
    engine::RectTransform* view = scroll->GetRectTransform();
    const float contentSpan = scroll->content->SizeDelta().x;
    // A content that fits the view has nothing to scroll through.
    if (!view || !(contentSpan > 0.0f)) return;
    const float left = view->OffsetMin().x;
    const float width = view->GetRect().width;
    // The item's left edge in the same coordinates as the view's left edge, shifted by how far the
    // content has moved.
    const float x = left + item->AnchoredPosition().x + scroll->content->AnchoredPosition().x;
    const float w = item->GetRect().width;
    float distance = 0.0f;
    float margin = 0.0f;
    float sign = 0.0f;
    if (x < left) {
        distance = left - x;
        sign = -1.0f;
    } else if (x + w > left + width) {
        distance = (left + width) - (x + w);
        margin = RIGHT_SCROLL_MARGIN;
        sign = 1.0f;
    }
    if (sign == 0.0f || distance == 0.0f) return;
    // Scroll positions are fractions of the content's width: an item 150 units past the left edge
    // of a 3000 wide content moves the target by -150 / 3000 = -0.05 from the current position.
    // Clamping holds the result between 0 and 1.
    scroll->SetTargetPosition(
        engine::Mathf::Clamp01(sign * (margin + std::fabs(distance)) / contentSpan + scroll->CurrentPosition()));
}

// Scrolls towards the object's own offset even if it is already visible: at x = 600 in a 3000 wide
// content the target is 0.2. It does not ask whether navigation is active.
void Navigation::MoveToFront(engine::GameObject* object) {
    if (!Carries(object, true)) return;
    SnapScrollRect* scroll = Nav().scrollRect.Get();
    engine::RectTransform* item = RectOf(object);
    if (!scroll || !item || !scroll->content) return;
    // The first child goes to the very start, whatever its own offset within the content.
    if (item->GetSiblingIndex() == 0) {
        scroll->SetTargetPosition(0.0f);
        return;
    }
    const float contentSpan = scroll->content->SizeDelta().x;
    if (!(contentSpan > 0.0f)) return;
    scroll->SetTargetPosition(item->AnchoredPosition().x / contentSpan);
}

void Navigation::Back() {
    // The Android build sends its task to the background here; a desktop window has no such step and stays.
    Utils::Log("Back: the launcher stays (no background to go to on this platform)", TAG);
}

engine::Event<engine::GameObject*>& Navigation::SelectionChanged() { return Nav().selectionChanged; }
engine::Event<engine::GameObject*>& Navigation::HighlightChanged() { return Nav().highlightChanged; }
engine::Event<engine::GameObject*>& Navigation::WasClicked() { return Nav().wasClicked; }
engine::Event<bool>& Navigation::ActivationChanged() { return Nav().activationChanged; }

SnapScrollRect* Navigation::ScrollRect() { return Nav().scrollRect.Get(); }

int Navigation::RowSize(int row) {
    const NavigationState& s = Nav();
    // Before Initialize there are no rows at all, so the bound is the actual number of rows and
    // such a call gives 0.
    return row >= 0 && row < static_cast<int>(s.uiRows.size()) ? static_cast<int>(s.uiRows[row].size()) : 0;
}

engine::GameObject* Navigation::RowMember(int row, int index) {
    const NavigationState& s = Nav();
    // A bad row has size 0, so this one test also rejects it before the rows are indexed.
    if (index < 0 || index >= RowSize(row)) return nullptr;
    return s.uiRows[row][index].Get();
}

}  // namespace Corvane::Launcher
