#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/gui/GuiRenderer.h"

namespace engine {

// Runs the immediate-mode GUI pass of every frame: each started, active and enabled behaviour that overrides
// OnGUI gets one call, in creation order, with the GUI state reset before it. Behaviours whose destroy was requested
// this frame are left out. Drawing goes to the runtime's GuiRenderer backend (Runtime::Backends()), or to a
// RecordingGuiRenderer while none is set.
class GuiSystem : public EngineSystem {
public:
    GuiSystem();
    ~GuiSystem() override;

    // The current runtime's GUI system, added to it on first use.
    static GuiSystem& Get();
    // Null when the current runtime has none.
    static GuiSystem* Find();

    unsigned Stages() const override { return StageBit(EngineStage::Gui); }
    bool DrivesGui() const override { return true; }
    void Gui() override;

    GuiRenderer& Renderer();
    // Sets the runtime's GuiRenderer backend; null goes back to recording.
    void SetRenderer(std::unique_ptr<GuiRenderer> renderer);

private:
    std::unique_ptr<GuiRenderer> recording_;
};

}  // namespace engine
