/*
 * Finds the rect transform of a UI component's object and, on Awake, puts one in place of a
 * different transform.
 */
#include "engine/ui/canvas/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::GetRectTransform() const {
    return GetGameObject() ? ComponentCast<RectTransform>(GetGameObject()->GetTransform()) : nullptr;
}

void UIBehaviour::Awake() { EnsureRectTransform(); }

void UIBehaviour::EnsureRectTransform() {
    GameObject* go = GetGameObject();
    // A rect transform already there is kept, so its anchors and size survive.
    if (go && !GetRectTransform()) go->ReplaceTransform<RectTransform>();
}

void UIBehaviour::RegisterType(TypeRegistry& registry) { registry.Register<UIBehaviour, Behaviour>("UIBehaviour"); }

}  // namespace engine
