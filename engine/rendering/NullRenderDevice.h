#pragma once

#include "engine/rendering/RenderDevice.h"

namespace engine {

// The backend of runs without a picture: it keeps count of passes, draws and material changes and draws nothing.
class NullRenderDevice : public RenderDevice {
public:
    bool IsNull() const override { return true; }
    void BeginPass(RenderTexture* target, int x, int y, int width, int height) override;
    void Clear(bool /*color*/, bool /*depth*/, const Color& /*clearColor*/) override {}
    void SetPassState(const PassState& /*state*/) override {}
    void Draw(const DrawItem& item) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override;
    void ReleaseTexture(Texture& texture) override;
    void ReleaseMesh(Mesh& mesh) override;
    bool CreateRenderTarget(RenderTexture& texture) override;

private:
    const Material* lastMaterial_ = nullptr;
    uint32_t nextHandle_ = 0;
};

}  // namespace engine
