#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {
namespace {

// Calls `visit` with each enabled group from `transform` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const Transform* transform, F&& visit) {
    for (const Transform* t = transform; t; t = t->Parent()) {
        bool stop = false;
        // Asked for every pointer move and every selectable's state: the components are walked in place.
        for (const auto& c : t->GetGameObject()->Components()) {
            CanvasGroup* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || g->IsDestroyRequested() || !g->Enabled()) continue;
            visit(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* transform) {
    float alpha = 1.0f;
    ForEachGroup(transform, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::RaycastsAllowed(const Transform* transform) {
    bool allowed = true;
    ForEachGroup(transform, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::InteractionAllowed(const Transform* transform) {
    bool allowed = true;
    ForEachGroup(transform, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

void CanvasGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<CanvasGroup, Behaviour>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
