#pragma once

namespace engine {

// A component on a renderer's object, told when the renderer comes into some camera's view after a frame in which
// no camera drew it, and when a frame ends in which no camera drew it after one in which some did (also when it
// was switched off or its object deactivated). Each is optional.
class IVisibilityHandler {
public:
    virtual ~IVisibilityHandler() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace engine
