#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class TypeRegistry;
class Transform;

// Alpha, interactivity and raycast blocking for a whole subtree. Groups combine with the groups above them (alpha
// multiplies, the switches are and-ed) up to and including one that ignores its parent groups.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of the enabled groups at and above `transform`.
    static float EffectiveAlpha(const Transform* transform);
    static bool RaycastsAllowed(const Transform* transform);
    static bool InteractionAllowed(const Transform* transform);
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
