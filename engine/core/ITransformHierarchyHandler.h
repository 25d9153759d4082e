#pragma once

namespace engine {

// A component told of changes to its object's place in the hierarchy, at once, inside the call that made them
// (SetParent, DetachChildren, an object made under a parent or destroyed from under it).
class ITransformHierarchyHandler {
public:
    virtual ~ITransformHierarchyHandler() = default;
    // A child was added to the object or taken from it.
    virtual void OnTransformChildrenChanged() {}
    // The object's parent, or a parent further up, changed.
    virtual void OnTransformParentChanged() {}
};

}  // namespace engine
