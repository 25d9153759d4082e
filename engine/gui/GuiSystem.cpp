#include "engine/gui/GuiSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/gui/GUI.h"
#include "engine/gui/RecordingGuiRenderer.h"

namespace engine {
namespace {
GuiSystem* g_system = nullptr;
}

GuiSystem::GuiSystem() : recording_(std::make_unique<RecordingGuiRenderer>()) {
    g_system = this;
    GUI::InternalReset();
}

GuiSystem::~GuiSystem() {
    if (g_system == this) g_system = nullptr;
    GUI::InternalReset();
}

GuiSystem& GuiSystem::Get() {
    if (g_system) return *g_system;
    return *Runtime::Get().AddSystem(std::make_unique<GuiSystem>());
}

GuiSystem* GuiSystem::Find() { return g_system; }

GuiRenderer& GuiSystem::Renderer() {
    if (auto* backend = Runtime::Get().Backends().Find<GuiRenderer>()) return *backend;
    return *recording_;
}

void GuiSystem::SetRenderer(std::unique_ptr<GuiRenderer> renderer) {
    Runtime::Get().Backends().Set(std::move(renderer));
}

void GuiSystem::Gui() {
    // The pass is run here rather than through Runtime::RunGuiPass so the GUI state can be reset before each
    // component's call.
    GUI::InternalBeginPass(&Renderer());
    Runtime::Get().ForEachBehaviour([](Behaviour* b) {
        if (!(b->CallbackMask() & CALLBACK_GUI) || !b->HasStarted()) return;
        GUI::InternalBeginCallback(b);
        b->OnGUI();
        GUI::InternalEndCallback();
    });
    GUI::InternalEndPass();
}

}  // namespace engine
