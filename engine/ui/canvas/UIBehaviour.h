#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class TypeRegistry;
class RectTransform;

// Base of the UI components: the hooks the toolkit calls besides the engine's own.
class UIBehaviour : public Behaviour {
public:
    // Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }
    // The object's rect transform (every UI component's object has one: Awake puts it in place).
    RectTransform* GetRectTransform() const;

    // The object's rectangle changed size or pivot (also when its parent's did).
    virtual void OnRectTransformDimensionsChange() {}
    // The object moved under another parent.
    virtual void OnTransformParentChanged() {}

    void Awake() override;

protected:
    // Replaces a plain transform with a rect transform, so code-built UI needs no extra step.
    void EnsureRectTransform();

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
