#pragma once

#include <vector>

#include "engine/gui/GuiRenderer.h"

namespace engine {

// The renderer of a build without a window: it draws nothing and keeps the last frame's commands for inspection.
class RecordingGuiRenderer : public GuiRenderer {
public:
    void BeginFrame() override { commands_.clear(); }
    void Draw(const GuiDrawCommand& command) override { commands_.push_back(command); }
    const std::vector<GuiDrawCommand>& Commands() const { return commands_; }

private:
    std::vector<GuiDrawCommand> commands_;
};

}  // namespace engine
