#include "engine/gui/GuiSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallGuard.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/gui/GUI.h"
#include "engine/gui/RecordingGuiRenderer.h"

namespace engine {
GuiSystem::GuiSystem() : recording_(std::make_unique<RecordingGuiRenderer>()) { GUI::InternalReset(); }

GuiSystem::~GuiSystem() { GUI::InternalReset(); }

GuiSystem& GuiSystem::Get() {
    if (GuiSystem* system = Find()) return *system;
    return *Runtime::Get().AddSystem(std::make_unique<GuiSystem>());
}

GuiSystem* GuiSystem::Find() { return Runtime::FindSystem<GuiSystem>(); }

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
    RuntimeAccess::ForEachBehaviour(Runtime::Get(), "OnGUI", [](Behaviour* b) {
        if (!(b->CallbackMask() & CALLBACK_GUI) || !b->HasStarted()) return;
        GUI::InternalBeginCallback(b);
        // A call that throws still ends its GUI callback, so the next one starts clean.
        GuardedCall(b, "OnGUI", [b] { b->OnGUI(); });
        GUI::InternalEndCallback();
    });
    GUI::InternalEndPass();
}

}  // namespace engine
