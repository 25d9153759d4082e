/*
 * Queues layout roots and lays them out in a batch. Marking climbs from an element to the root
 * that decides its place and queues that root once; processing takes the queue, sorts it by depth
 * and runs the four passes on each root. The queue and the processing flag live in one
 * process-wide Pending, reached through P().
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {
namespace {

struct Pending {
    std::vector<Ref<RectTransform>> roots;
    bool processing = false;
};
// Built on first use; the registered reset puts a fresh, empty state in place of the old one.
Pending& P() {
    static Pending pending;
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { P() = Pending{}; });
    return pending;
}

// A component that is not a Behaviour has no enabled state and counts as active, unless its
// destruction was requested.
bool ActiveBehaviour(const Component* c) {
    if (c->IsDestroyRequested()) return false;
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

bool HasActiveGroup(const Transform* t) {
    for (auto& c : t->GetGameObject()->Components())
        if (dynamic_cast<const ILayoutGroup*>(c.get()) && ActiveBehaviour(c.get())) return true;
    return false;
}

bool HasActiveController(const Transform* t) {
    for (auto& c : t->GetGameObject()->Components())
        if (dynamic_cast<const ILayoutController*>(c.get()) && ActiveBehaviour(c.get())) return true;
    return false;
}

// Children first.
void CalculateInputs(RectTransform* rt, bool vertical) {
    if (!rt->GetGameObject()->ActiveInHierarchy()) return;
    for (Transform* child : rt->Children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) CalculateInputs(c, vertical);
    for (auto& c : rt->GetGameObject()->Components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && ActiveBehaviour(c.get())) {
            if (vertical) e->CalculateLayoutInputVertical();
            else e->CalculateLayoutInputHorizontal();
        }
}

// Parents first; on one object the self-sizing controllers before the groups.
void SetLayout(RectTransform* rt, bool vertical) {
    if (!rt->GetGameObject()->ActiveInHierarchy()) return;
    // Controllers are collected before one is called, so a controller that adds or removes
    // components does not disturb the walk; the child list below is copied for the same reason.
    std::vector<ILayoutController*> self, groups;
    for (auto& c : rt->GetGameObject()->Components())
        if (auto* l = dynamic_cast<ILayoutController*>(c.get()); l && ActiveBehaviour(c.get()))
            (dynamic_cast<ILayoutGroup*>(l) ? groups : self).push_back(l);
    for (ILayoutController* l : self) vertical ? l->SetLayoutVertical() : l->SetLayoutHorizontal();
    for (ILayoutController* l : groups) vertical ? l->SetLayoutVertical() : l->SetLayoutHorizontal();
    const std::vector<Transform*> children = rt->Children();
    for (Transform* child : children)
        if (auto* c = dynamic_cast<RectTransform*>(child)) SetLayout(c, vertical);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Marks raised while the queue is processed are dropped, since the layout's own moves would
    // otherwise queue it again.
    if (!rect || P().processing) return;
    // The outermost group that holds this element decides its place.
    RectTransform* root = rect;
    // The climb stops at the first parent without an active group: with D in C in B in A, where A
    // and C are groups and B is not, a mark on D queues C.
    for (RectTransform* parent = rect->ParentRect(); parent && HasActiveGroup(parent); parent = parent->ParentRect())
        root = parent;
    // With no group above and no controller of its own, nothing would place or size this element.
    if (root == rect && !HasActiveController(rect)) return;
    for (const Ref<RectTransform>& p : P().roots)
        if (p.Get() == root) return;
    P().roots.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    CalculateInputs(root, false);
    SetLayout(root, false);
    // Widths are set before heights are asked for, as the height of a wrapped text depends on its
    // width.
    CalculateInputs(root, true);
    SetLayout(root, true);
}

void LayoutRebuilder::ProcessMarks() {
    if (P().roots.empty()) return;
    P().processing = true;
    std::vector<Ref<RectTransform>> roots;
    roots.swap(P().roots);
    // Deeper roots first, so an outer group sees its inner groups' final sizes.
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t; t = t->Parent()) ++d;
        return d;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        return depth(a.Get()) > depth(b.Get());
    });
    // A root can be gone by the time its turn comes, so each is checked just before use.
    for (const Ref<RectTransform>& r : roots)
        if (RectTransform* rt = r.Get()) ForceRebuildLayoutImmediate(rt);
    P().processing = false;
}

int LayoutRebuilder::PendingCount() { return static_cast<int>(P().roots.size()); }

// Also clears out entries whose object is already gone.
void LayoutRebuilder::InternalForget(Component* component) {
    P().roots.erase(std::remove_if(P().roots.begin(), P().roots.end(),
                                   [&](const Ref<RectTransform>& r) { return !r || r.Get() == component; }),
                    P().roots.end());
}

}  // namespace engine
