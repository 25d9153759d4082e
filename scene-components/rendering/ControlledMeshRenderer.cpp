/*
 * Saves and restores a mesh renderer's enabled flag and material overrides. The material
 * collection is built by MaterialCollection() when first needed, is tied to the renderer it was
 * built over, and is dropped when SetControlledObject changes that renderer. GetState builds
 * nothing, so saving an untouched renderer costs just the flags.
 */
#include "scene-components/rendering/ControlledMeshRenderer.h"

#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/utility/ErrorCheckUtility.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "scene-components/identifiable/ControlledObject.h"

namespace CorvaneCore::Identifiable {

void ControlledMeshRenderer::Awake() {
    // A renderer assigned in the scene data takes precedence; the search runs only for an empty
    // reference.
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

bool ControlledMeshRenderer::ControlledEnabled() const { return meshRenderer && meshRenderer->Enabled(); }

void ControlledMeshRenderer::SetControlledEnabled(bool enabled) {
    if (meshRenderer) meshRenderer->SetEnabled(enabled);
}

Rendering::RendererMaterialCollection* ControlledMeshRenderer::MaterialCollection() {
    if (!materialCollection_ && meshRenderer)
        materialCollection_ = std::make_unique<Rendering::RendererMaterialCollection>(meshRenderer.Get());
    return materialCollection_.get();
}

engine::Object* ControlledMeshRenderer::ControlledObject() const { return meshRenderer.Get(); }

bool ControlledMeshRenderer::SetControlledObject(engine::Object* value) {
    // Taken before Set, which may change the reference. Setting the same renderer again keeps the
    // collection and the values it remembers.
    engine::MeshRenderer* before = meshRenderer.Get();
    if (!ControlledObject::Set(meshRenderer, value)) return false;
    // Layers over another renderer's materials would record and restore the wrong thing.
    if (meshRenderer.Get() != before) materialCollection_.reset();
    return true;
}

Utility::ErrorBuilder ControlledMeshRenderer::ErrorCheck(Utility::ErrorBuilder builder) {
    return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), meshRenderer);
}

void ControlledMeshRenderer::GetState(State::IWriter& writer) const {
    // A collection that exists but is not initialized counts as having no layers, so its record is
    // left out.
    const bool layers = materialCollection_ && materialCollection_->Initialized();
    State::BooleanWriter flags(writer);
    flags.Write(layers);
    flags.Write(ControlledEnabled());
    // The flags are closed before the collection writes, so that they come first in the record,
    // where SetState reads them.
    flags.Close();
    if (layers) materialCollection_->GetState(writer);
}

void ControlledMeshRenderer::SetState(State::IReader& reader) {
    State::BooleanReader flags(reader);
    // The flags must be read in the order they were written: layers, then enabled.
    const bool layers = flags.Read();
    const bool enabled = flags.Read();
    if (Rendering::RendererMaterialCollection* collection = MaterialCollection()) {
        if (layers) {
            collection->SetState(reader);
        } else {
            collection->SetDefaultState();
        }
    }
    // Applied after the materials, so a renderer being switched on already has its restored
    // values.
    SetControlledEnabled(enabled);
}

void ControlledMeshRenderer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControlledMeshRenderer, ControlledRenderer>("ControlledMeshRenderer")
        .Field("meshRenderer", &ControlledMeshRenderer::meshRenderer);
}

}  // namespace CorvaneCore::Identifiable
