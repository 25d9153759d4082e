#pragma once

#include <memory>

#include "scene-components/rendering/ControlledRenderer.h"
#include "scene-components/rendering/ProjectorMaterialCollection.h"

namespace engine {
class Projector;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Wraps a projector: its enabled flag, its projection values, its material as an override layer.
//
// Record: eight flags (one byte): f0 enabled, f1 the material layer was made, f2 aspect ratio, f3 far plane, f4
// field of view, f5 near plane differ from the values the projector started with, f6 orthographic (the value
// itself), f7 orthographic size differs; then, with f1, the layer's record; then the float of each of f2, f3, f4,
// f5 and f7 that is set, in that order. Reading it sets what the record holds and gives everything else back its
// starting value: a clear flag restores that projection value, a clear f1 the material's remembered values, so a
// record taken at the starting settings undoes every later change.
class ControlledProjector : public ControlledRenderer {
public:
    // Scene data; left empty, the projector on the same object.
    engine::Ref<engine::Projector> projector;

    // The projection values at the wrapper's creation.
    float originalAspectRatio = 0.0f;
    float originalFarClipPlane = 0.0f;
    float originalFieldOfView = 0.0f;
    float originalNearClipPlane = 0.0f;
    float originalOrthographicSize = 0.0f;

    bool ControlledEnabled() const override;
    void SetControlledEnabled(bool enabled) override;

    float AspectRatio() const;
    void SetAspectRatio(float value);
    float FarClipPlane() const;
    void SetFarClipPlane(float value);
    float FieldOfView() const;
    void SetFieldOfView(float value);
    float NearClipPlane() const;
    void SetNearClipPlane(float value);
    bool Orthographic() const;
    void SetOrthographic(bool value);
    float OrthographicSize() const;
    void SetOrthographicSize(float value);

    Rendering::IMaterialCollection* Materials() override { return MaterialCollection(); }
    // Made over the projector on first use; null without a projector.
    ProjectorMaterialCollection* MaterialCollection();

    engine::Object* ControlledObject() const override;
    // Stores a projector, clears the field for anything else.
    void AssignControlledObject(engine::Object* value) override;
    bool SetControlledObject(engine::Object* value) override;

    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void ProjectorChanged(engine::Projector* before);
    std::unique_ptr<ProjectorMaterialCollection> materialCollection_;
};

}  // namespace CorvaneCore::Identifiable
