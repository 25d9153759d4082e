#pragma once

#include <string>
#include <vector>

#include "engine/rendering/frame/RenderDevice.h"

namespace engine {

// The backend of runs without a picture: it keeps count of passes, draws and material changes and draws nothing.
class NullRenderDevice : public RenderDevice {
public:
    bool IsNull() const override { return true; }
    bool TakesDraws() const override { return counts_; }
    // Whether the device keeps count of what it is given (the counts of GetStats). A new device does unless
    // SetCountsByDefault(false) was called since the runtime started: a headless run of the game (StartEngine)
    // reads no counts, and its frames then skip putting draws in order and handing them over.
    bool Counts() const { return counts_; }
    void SetCounts(bool counts) { counts_ = counts; }
    static void SetCountsByDefault(bool counts);

    NullRenderDevice();
    void BeginPass(RenderTexture* target, int x, int y, int width, int height) override;
    void Clear(bool /*color*/, bool /*depth*/, const Color& /*clearColor*/) override {}
    void SetPassState(const PassState& /*state*/) override {}
    void Draw(const DrawItem& item) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override;
    void ReleaseTexture(Texture& texture) override;
    void ReleaseMesh(Mesh& mesh) override;
    bool CreateRenderTarget(RenderTexture& texture) override;
    void Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) override;
    void SetRenderTarget(RenderTexture* color, bool cameraDepth) override;
    void RestoreCameraTarget() override {}
    void RecordCommand(CameraEvent cameraEvent, const std::string& list, const std::string& command) override;
    bool RecordsCommands() const override { return true; }

    // Each command run from a command list since the last ClearCommandLog, as "<point> '<list>': <command>".
    const std::vector<std::string>& CommandLog() const { return commandLog_; }
    void ClearCommandLog() { commandLog_.clear(); }

private:
    std::vector<std::string> commandLog_;
    const Material* lastMaterial_ = nullptr;
    uint32_t nextHandle_ = 0;
    bool counts_ = true;
};

}  // namespace engine
