#pragma once

namespace engine {

// A component on a renderer's object, told once for each camera about to draw the renderer (it is in that
// camera's view), before anything is drawn: what it changes on the renderer's materials shows in that draw.
class IWillRenderObjectHandler {
public:
    virtual ~IWillRenderObjectHandler() = default;
    virtual void OnWillRenderObject() = 0;
};

}  // namespace engine
