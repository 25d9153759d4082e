#pragma once

#include "engine/core/Object.h"

namespace CorvaneCore::Identifiable {

// The wrappers' rule for their wrapped component, set through ControlledObject: none clears the field (true); a
// live object of the wrapped kind is stored (true); anything else leaves the field as it was (false).
template <class T>
bool SetControlledObjectOf(engine::Ref<T>& field, engine::Object* value) {
    if (!value) {
        field = nullptr;
        return true;
    }
    T* typed = dynamic_cast<T*>(value);
    if (!typed || value->IsDestroyRequested()) return false;
    field = typed;
    return true;
}

// The looser setter some wrappers have: an object of the wrapped kind is stored, anything else clears the field.
template <class T>
void AssignControlledObjectOf(engine::Ref<T>& field, engine::Object* value) {
    field = dynamic_cast<T*>(value);
}

}  // namespace CorvaneCore::Identifiable
