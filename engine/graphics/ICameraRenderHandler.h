#pragma once

namespace engine {

// A component on a camera's object, told at the moments of the camera's drawing: before it finds what it sees
// (it may still change the camera), after that and before it draws, and after it has drawn the scene (before the
// image effects). Each is optional.
class ICameraRenderHandler {
public:
    virtual ~ICameraRenderHandler() = default;
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
};

}  // namespace engine
