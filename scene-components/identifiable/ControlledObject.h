#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace CorvaneCore::Identifiable {

// The setter every wrapper shares for the component it wraps (its ControlledObject): null clears the field, a
// live component of the wrapped kind is stored, anything else (another kind, a destroyed or dying one) is refused
// and leaves the field as it was.
class ControlledObject {
public:
    template <class T>
    static bool Set(engine::Ref<T>& field, engine::Object* value) {
        if (!value) {
            field = nullptr;
            return true;
        }
        auto* component = dynamic_cast<engine::Component*>(value);
        T* wrapped = component ? engine::ComponentCast<T>(component) : nullptr;
        if (!wrapped || value->IsDestroyRequested()) return false;
        field = wrapped;
        return true;
    }

    // The looser setter some wrappers have: an object of the wrapped kind is stored, anything else clears the field.
    template <class T>
    static void Assign(engine::Ref<T>& field, engine::Object* value) {
        field = dynamic_cast<T*>(value);
    }
};

}  // namespace CorvaneCore::Identifiable
