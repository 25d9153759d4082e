#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/gui/GuiRenderer.h"

namespace engine {

// Runs the immediate-mode GUI pass of every frame: each started, active and enabled behaviour that overrides
// OnGUI gets one call, in creation order, with the GUI state reset before it. Behaviours whose destroy was requested
// this frame are left out. Drawing goes to the renderer (a RecordingGuiRenderer until a backend sets another).
class GuiSystem : public EngineSystem {
public:
    GuiSystem();
    ~GuiSystem() override;

    // The current runtime's GUI system, added to it on first use.
    static GuiSystem& Get();
    // Null when the current runtime has none.
    static GuiSystem* Find();

    bool DrivesGui() const override { return true; }
    void Gui() override;

    GuiRenderer& Renderer() { return *renderer_; }
    void SetRenderer(std::unique_ptr<GuiRenderer> renderer);

private:
    std::unique_ptr<GuiRenderer> renderer_;
};

}  // namespace engine
