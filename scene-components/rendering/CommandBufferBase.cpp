/*
 * Builds a command list on demand and moves it on and off a camera. Enabling runs through
 * SetCommandBufferDirty to AddCommandBuffer, which disposes of the old list, builds a new one
 * through the derived class's SetupCommandBuffer and notes the camera and event used. Dispose
 * works from those notes and not from the public settings, which may have changed since. The
 * static helpers supply full-screen quads, shared by all components, and record draws into a list.
 */
#include "scene-components/rendering/CommandBufferBase.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/graphics/CommandBuffer.h"
#include "engine/math/Vector3.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/meshes/Mesh.h"

namespace CorvaneCore::Rendering {

engine::Ref<engine::Mesh> CommandBufferBase::QUAD;
engine::Ref<engine::Mesh> CommandBufferBase::FLIPPED_QUAD;

// Defined here, where engine::CommandBuffer is complete; the header only declares that class, and
// the unique_ptr needs the full type to delete it.
CommandBufferBase::~CommandBufferBase() = default;

void CommandBufferBase::Awake() {
    if (!camera) camera = GetComponent<engine::Camera>();
}

bool CommandBufferBase::Active() const { return Enabled(); }

// A reference can still be set while its camera is waiting to be destroyed, so both conditions are
// tested.
bool CommandBufferBase::CameraIsLive() const { return camera && !camera->IsDestroyRequested(); }

engine::CommandBuffer* CommandBufferBase::CommandBuffer() {
    if (!commandBuffer_) {
        // The member is set before SetupCommandBuffer runs, so a setup that calls CommandBuffer()
        // gets this same list and does not start a second build. The name is checked last, which
        // lets the setup choose its own.
        commandBuffer_ = std::make_unique<engine::CommandBuffer>();
        SetupCommandBuffer(commandBuffer_.get());
        EnsureCommandBufferName(commandBuffer_.get());
    }
    return commandBuffer_.get();
}

static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void CommandBufferBase::EnsureCommandBufferName(engine::CommandBuffer* list) const {
    if (list && (list->name.empty() || EqualsIgnoringCase(list->name, engine::CommandBuffer::DEFAULT_NAME)))
        list->name = std::string(TypeName());
}

void CommandBufferBase::AddCommandBuffer() { AddCommandBuffer(camera.Get(), cameraEvent); }

void CommandBufferBase::AddCommandBuffer(engine::Camera* target, engine::CameraEvent event) {
    // Returning before Dispose leaves an existing attachment alone when the new target is null or
    // being destroyed.
    if (!target || target->IsDestroyRequested()) return;
    Dispose();
    target->AddCommandBuffer(event, CommandBuffer());
    attachedCamera_ = target;
    attachedEvent_ = event;
}

// Uses the list at hand and never builds one just to remove it. The noted camera is not cleared
// here, which is why IsAttached asks the camera itself.
void CommandBufferBase::RemoveCommandBuffer(engine::Camera* target, engine::CameraEvent event) {
    if (target && commandBuffer_) target->RemoveCommandBuffer(event, commandBuffer_.get());
}

void CommandBufferBase::Dispose() {
    // The camera was given a plain pointer to the list, so the list is detached before it is
    // freed. A second call finds neither camera nor list and does nothing, so callers need not
    // check first.
    RemoveCommandBuffer(attachedCamera_.Get(), attachedEvent_);
    attachedCamera_.Reset();
    commandBuffer_.reset();
}

void CommandBufferBase::SetCommandBufferDirty() {
    Dispose();
    if (Active()) AddCommandBuffer(camera.Get(), cameraEvent);
}

bool CommandBufferBase::IsAttached() const {
    if (!commandBuffer_ || !attachedCamera_) return false;
    const auto lists = attachedCamera_->GetCommandBuffers(attachedEvent_);
    return std::find(lists.begin(), lists.end(), commandBuffer_.get()) != lists.end();
}

void CommandBufferBase::OnEnable() { SetCommandBufferDirty(); }

// Detaching is what SetCommandBufferDirty comes to for a disabled component; the object going inactive disables
// it as well, although the component's own switch stays on.
void CommandBufferBase::OnDisable() { Dispose(); }

void CommandBufferBase::OnDestroy() { Dispose(); }

engine::Mesh* CommandBufferBase::GetQuad(QuadMode mode) {
    // A reference to the static slot, so the mesh assigned below is kept for later calls. Modes
    // other than HorizontalFlip share the default quad.
    engine::Ref<engine::Mesh>& slot = mode == QuadMode::HorizontalFlip ? FLIPPED_QUAD : QUAD;
    // The meshes belong to the runtime: a new runtime makes them again.
    if (!slot || slot->IsDestroyRequested())
        slot = CreateQuad(mode == QuadMode::HorizontalFlip ? mode : QuadMode::Default);
    return slot.Get();
}

engine::Mesh* CommandBufferBase::CreateQuad(QuadMode mode) {
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->name = mode == QuadMode::HorizontalFlip ? "Flipped full-screen quad" : "Full-screen quad";
    mesh->SetVertices({{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    // The triangles share the edge between corners 1 and 2 and wind the same way, so the
    // recalculated normals agree. Reversing just one would turn its normal round.
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    mesh->RecalculateNormals();
    mesh->SetUV(GetQuadUvs(mode));
    return mesh;
}

std::vector<engine::Vector2> CommandBufferBase::GetQuadUvs(QuadMode mode) {
    std::vector<engine::Vector2> uvs;
    SetQuadUvs(uvs, mode);
    return uvs;
}

void CommandBufferBase::SetQuadUvs(std::vector<engine::Vector2>& uvs, QuadMode mode, engine::Vector2 offset) {
    // The mode's number is used in the arithmetic, so 0 and 1 are fixed values. Without an offset,
    // the bottom-left corner gets v = 0 and the top-left v = 1 in mode 0; mode 1 gives 1 and 0.
    // The four entries follow the vertex order of CreateQuad.
    const float m = static_cast<float>(static_cast<int>(mode));
    uvs.resize(4);
    uvs[0] = {offset.x, offset.y + m};
    uvs[1] = {offset.x + 1.0f, offset.y + m};
    uvs[2] = {offset.x, offset.y + 1.0f - m};
    uvs[3] = {offset.x + 1.0f, offset.y + 1.0f - m};
}

void CommandBufferBase::DrawMesh(engine::CommandBuffer* list, engine::Mesh* mesh, engine::Material* material,
                                 int pass) {
    DrawMesh(list, mesh, engine::Matrix4x4::Identity(), material, pass);
}

void CommandBufferBase::DrawMesh(engine::CommandBuffer* list, engine::Mesh* mesh,
                                 const engine::Matrix4x4& transformation, engine::Material* material, int pass) {
    if (list) list->DrawMesh(mesh, transformation, material, 0, pass);
}

void CommandBufferBase::DrawQuad(engine::CommandBuffer* list, engine::Material* material, QuadMode mode, int pass) {
    DrawMesh(list, GetQuad(mode), engine::Matrix4x4::Identity(), material, pass);
}

void CommandBufferBase::RegisterType(engine::TypeRegistry& registry) {
    // These numbers have to match the QuadMode enumerators, which SetQuadUvs also calculates with.
    registry.Enum<QuadMode>("QuadMode", {{"Default", 0}, {"HorizontalFlip", 1}});
    registry.Register<CommandBufferBase, engine::Behaviour>("CommandBufferBase")
        .Field("camera", &CommandBufferBase::camera)
        .Field("cameraEvent", &CommandBufferBase::cameraEvent);
}

}  // namespace CorvaneCore::Rendering
