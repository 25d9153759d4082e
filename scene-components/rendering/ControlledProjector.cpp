/*
 * Saves a projector as its differences from the settings it had at Awake. Awake captures five
 * originals, GetState writes a value just for those that differ, and SetState puts the originals
 * back for the rest, so a record does not depend on what was restored before it. The material
 * layer is built on demand through MaterialCollection() and dropped when the wrapped projector
 * changes. Eight flags lead the record and decide which parts follow.
 */
#include "scene-components/rendering/ControlledProjector.h"

#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/ErrorCheckUtility.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Projector.h"
#include "scene-components/identifiable/ControlledObject.h"

namespace CorvaneCore::Identifiable {

void ControlledProjector::Awake() {
    if (!projector) projector = GetComponent<engine::Projector>();
    if (!projector) return;
    // Captured before any record can be compared with it: these are both the measure for a change
    // in GetState and the fallback in SetState. The orthographic switch has no original, since its
    // flag carries the full value in each record.
    originalAspectRatio = projector->aspectRatio;
    originalFarClipPlane = projector->farClipPlane;
    originalFieldOfView = projector->fieldOfView;
    originalNearClipPlane = projector->nearClipPlane;
    originalOrthographicSize = projector->orthographicSize;
}

bool ControlledProjector::ControlledEnabled() const { return projector && projector->Enabled(); }
void ControlledProjector::SetControlledEnabled(bool enabled) {
    if (projector) projector->SetEnabled(enabled);
}

// The accessors from here on work without a projector: number getters give 0, Orthographic gives
// false, and the setters do nothing.
float ControlledProjector::AspectRatio() const { return projector ? projector->aspectRatio : 0.0f; }
void ControlledProjector::SetAspectRatio(float value) {
    if (projector) projector->aspectRatio = value;
}
float ControlledProjector::FarClipPlane() const { return projector ? projector->farClipPlane : 0.0f; }
void ControlledProjector::SetFarClipPlane(float value) {
    if (projector) projector->farClipPlane = value;
}
float ControlledProjector::FieldOfView() const { return projector ? projector->fieldOfView : 0.0f; }
void ControlledProjector::SetFieldOfView(float value) {
    if (projector) projector->fieldOfView = value;
}
float ControlledProjector::NearClipPlane() const { return projector ? projector->nearClipPlane : 0.0f; }
void ControlledProjector::SetNearClipPlane(float value) {
    if (projector) projector->nearClipPlane = value;
}
bool ControlledProjector::Orthographic() const { return projector && projector->orthographic; }
void ControlledProjector::SetOrthographic(bool value) {
    if (projector) projector->orthographic = value;
}
float ControlledProjector::OrthographicSize() const { return projector ? projector->orthographicSize : 0.0f; }
void ControlledProjector::SetOrthographicSize(float value) {
    if (projector) projector->orthographicSize = value;
}

ProjectorMaterialCollection* ControlledProjector::MaterialCollection() {
    if (!materialCollection_ && projector)
        materialCollection_ = std::make_unique<ProjectorMaterialCollection>(projector.Get());
    return materialCollection_.get();
}

engine::Object* ControlledProjector::ControlledObject() const { return projector.Get(); }

void ControlledProjector::ProjectorChanged(engine::Projector* before) {
    // The layer was built over the earlier projector, so it may not serve another one. Comparing
    // pointers keeps it when the same projector is assigned again.
    if (projector.Get() != before) materialCollection_.reset();
}

void ControlledProjector::AssignControlledObject(engine::Object* value) {
    // The old pointer has to be taken first; after the assignment there would be nothing to
    // compare with.
    engine::Projector* before = projector.Get();
    ControlledObject::Assign(projector, value);
    ProjectorChanged(before);
}

bool ControlledProjector::SetControlledObject(engine::Object* value) {
    engine::Projector* before = projector.Get();
    // On a refusal the material layer is left as it is.
    if (!ControlledObject::Set(projector, value)) return false;
    ProjectorChanged(before);
    return true;
}

Utility::ErrorBuilder ControlledProjector::ErrorCheck(Utility::ErrorBuilder builder) {
    return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), projector);
}

void ControlledProjector::GetState(State::IWriter& writer) const {
    // Exact comparisons: any change at all is recorded.
    const bool layer = materialCollection_ && materialCollection_->Initialized();
    const bool aspect = AspectRatio() != originalAspectRatio;
    const bool far = FarClipPlane() != originalFarClipPlane;
    const bool fov = FieldOfView() != originalFieldOfView;
    const bool near = NearClipPlane() != originalNearClipPlane;
    const bool size = OrthographicSize() != originalOrthographicSize;
    State::BooleanWriter flags(writer);
    // This order is the format, and SetState reads the flags in the same one. If just the field of
    // view went from 60 to 45, its flag is set and 45 is the single number written after the
    // flags.
    flags.Write(ControlledEnabled());
    flags.Write(layer);
    flags.Write(aspect);
    flags.Write(far);
    flags.Write(fov);
    flags.Write(near);
    flags.Write(Orthographic());
    flags.Write(size);
    // Closed before the first value, so the flags stand ahead of the data they describe.
    flags.Close();
    if (layer) writer.Write(*materialCollection_);
    if (aspect) writer.Write(AspectRatio());
    if (far) writer.Write(FarClipPlane());
    if (fov) writer.Write(FieldOfView());
    if (near) writer.Write(NearClipPlane());
    if (size) writer.Write(OrthographicSize());
}

void ControlledProjector::SetState(State::IReader& reader) {
    State::BooleanReader flags(reader);
    const bool enabled = flags.Read();
    const bool layer = flags.Read();
    const bool aspect = flags.Read();
    const bool far = flags.Read();
    const bool fov = flags.Read();
    const bool near = flags.Read();
    // Applied while the flags are still being read, because this flag is the value itself. It must
    // stay between near and size, or both would take the wrong flag.
    SetOrthographic(flags.Read());
    const bool size = flags.Read();
    if (layer) {
        if (ProjectorMaterialCollection* collection = MaterialCollection()) collection->SetState(reader);
    } else if (materialCollection_) {
        // With no collection there are no overrides to undo, so none is built here just to reset
        // it.
        materialCollection_->SetDefaultState();
    }
    // A number is read only when its flag is set, and in the order of writing. With far and near
    // flagged and 500 and 0.5 stored, the first read gives far 500 and the second near 0.5;
    // swapping the lines would exchange them. Unflagged settings return to their Awake values,
    // even if an earlier record had changed them.
    SetAspectRatio(aspect ? reader.ReadSingle() : originalAspectRatio);
    SetFarClipPlane(far ? reader.ReadSingle() : originalFarClipPlane);
    SetFieldOfView(fov ? reader.ReadSingle() : originalFieldOfView);
    SetNearClipPlane(near ? reader.ReadSingle() : originalNearClipPlane);
    SetOrthographicSize(size ? reader.ReadSingle() : originalOrthographicSize);
    // The enabled flag was read first but is applied last, when the projector already has its
    // restored settings.
    SetControlledEnabled(enabled);
}

void ControlledProjector::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControlledProjector, ControlledRenderer>("ControlledProjector")
        .Field("projector", &ControlledProjector::projector);
}

}  // namespace CorvaneCore::Identifiable
