/*
 * Keeps one override layer for the global shader values behind a static instance and passes state
 * recording through to it. Initialize makes the layer, but the state methods also work before
 * that, or after SetGlobalMaterial was given null.
 */
#include "scene-components/rendering/GlobalShaderVariableManager.h"

#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::LegacyManagers {

engine::Ref<GlobalShaderVariableManager> GlobalShaderVariableManager::instance;

GlobalShaderVariableManager* GlobalShaderVariableManager::Instance() {
    return EnsureExistence<GlobalShaderVariableManager>(instance);
}

bool GlobalShaderVariableManager::HasInstance() { return static_cast<bool>(instance); }

void GlobalShaderVariableManager::SetStaticInstance(Manager* manager) {
    // An object of another type fails the cast and clears the instance, just as null does.
    instance = dynamic_cast<GlobalShaderVariableManager*>(manager);
}

// Any earlier layer is destroyed here together with the overrides it remembers.
void GlobalShaderVariableManager::Initialize() { globalMaterial_ = std::make_unique<Rendering::GlobalMaterial>(); }

void GlobalShaderVariableManager::GetState(State::IWriter& writer) const {
    if (globalMaterial_) {
        globalMaterial_->GetState(writer);
    } else {
        // A layer that holds nothing.
        writer.WriteByte(0);
    }
}

void GlobalShaderVariableManager::SetState(State::IReader& reader) {
    // The record has to be consumed even when there is no layer yet, so one is made to read it.
    if (!globalMaterial_) globalMaterial_ = std::make_unique<Rendering::GlobalMaterial>();
    globalMaterial_->SetState(reader);
}

void GlobalShaderVariableManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<GlobalShaderVariableManager, Manager>("GlobalShaderVariableManager");
}

}  // namespace CorvaneCore::LegacyManagers
