#pragma once

namespace engine {

class RenderTexture;

// A component on a camera's object that makes the camera's final picture: after the scene (and its
// post-processing), the camera hands its picture over as `source` and shows what the handler wrote into
// `destination` (both of the camera's pixel size, `destination` cleared to transparent black), for example with
// Graphics::Blit. Several handlers on one object run in component order, each taking the one before's result.
class IRenderImageHandler {
public:
    virtual ~IRenderImageHandler() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace engine
