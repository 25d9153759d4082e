#pragma once

#include <memory>

#include "core/managers/Manager.h"
#include "core/state/IState.h"
#include "scene-components/rendering/GlobalMaterial.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::LegacyManagers {

// The global manager that owns the one override layer of the global shader values and records it. Found or made
// on first use ("GlobalShaderVariableManager" under "Managers (Persistent)"), kept for the run.
class GlobalShaderVariableManager : public Manager, public State::IState {
public:
    static GlobalShaderVariableManager* Instance();
    // Whether the registered instance is alive.
    static bool HasInstance();

    Rendering::GlobalMaterial* GlobalMaterial() const { return globalMaterial_.get(); }
    void SetGlobalMaterial(std::unique_ptr<Rendering::GlobalMaterial> material) {
        globalMaterial_ = std::move(material);
    }

    // The global layer's record.
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    Manager* StaticInstance() const override { return instance.Get(); }
    void SetStaticInstance(Manager* manager) override;
    ManagerEnvironmentType EnvironmentType() const override { return ManagerEnvironmentType::Global; }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Initialize() override;

private:
    static engine::Ref<GlobalShaderVariableManager> instance;
    std::unique_ptr<Rendering::GlobalMaterial> globalMaterial_;
};

}  // namespace CorvaneCore::LegacyManagers
