#pragma once

#include <memory>

#include "scene-components/rendering/ControlledRenderer.h"
#include "scene-components/rendering/RendererMaterialCollection.h"

namespace engine {
class MeshRenderer;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Wraps a mesh renderer: its enabled flag, its material slots as override layers, its visibility events.
//
// Record: two flags (one byte): f0 the material layers were made, f1 enabled; then, with f0, the layers' record.
// Reading one without f0 gives every layer its remembered values.
class ControlledMeshRenderer : public ControlledRenderer {
public:
    // Scene data; left empty, the mesh renderer on the same object (as it would be when the wrapper is added).
    engine::Ref<engine::MeshRenderer> meshRenderer;

    bool ControlledEnabled() const override;
    void SetControlledEnabled(bool enabled) override;

    Rendering::IMaterialCollection* Materials() override { return MaterialCollection(); }
    // Made over the renderer on first use; null without a renderer.
    Rendering::RendererMaterialCollection* MaterialCollection();

    engine::Object* ControlledObject() const override;
    void AssignControlledObject(engine::Object* value) override { SetControlledObject(value); }
    bool SetControlledObject(engine::Object* value) override;

    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    std::unique_ptr<Rendering::RendererMaterialCollection> materialCollection_;
};

}  // namespace CorvaneCore::Identifiable
