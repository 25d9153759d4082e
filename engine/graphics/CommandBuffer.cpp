/*
 * Records drawing commands as plain data: each recording method fills a Command with the fields
 * its type uses, leaves the others at their defaults and appends it to commands_, so the list
 * keeps call order. Nothing is checked or drawn while recording; a null mesh or a texture name
 * without a temporary is stored as given. Describe() turns a command back into one line of text,
 * reading names from Shader's property table and from the referenced objects at the time it is
 * called.
 */
#include "engine/graphics/CommandBuffer.h"

#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"

namespace engine {

RenderTargetIdentifier RenderTargetIdentifier::Named(int nameID) {
    RenderTargetIdentifier id;
    id.kind = Kind::Named;
    id.nameID = nameID;
    return id;
}

RenderTargetIdentifier RenderTargetIdentifier::Named(std::string_view name) {
    return Named(Shader::PropertyToID(name));
}

std::string RenderTargetIdentifier::Describe() const {
    switch (kind) {
        case Kind::CameraTarget: return "CameraTarget";
        case Kind::Named:
            // An id without a name in the shader table shows as its number.
            return Shader::PropertyName(nameID).empty() ? std::to_string(nameID) : Shader::PropertyName(nameID);
        case Kind::Texture: return texture ? "'" + texture->name + "'" : std::string("(gone)");
    }
    return "?";
}

std::string CommandBuffer::Command::Describe() const {
    auto nameOf = [](int id) {
        const std::string& n = Shader::PropertyName(id);
        return n.empty() ? std::to_string(id) : n;
    };
    // The size sentinel reads as a word: a temporary recorded with the default sizes and depth
    // under the name "_Tmp" gives "GetTemporary _Tmp cameraxcamera depth 0".
    auto size = [](int v) { return v == CAMERA_SIZE ? std::string("camera") : std::to_string(v); };
    auto materialPass = [this] {
        // The material may be gone by the time the line is written; a missing one, or one without
        // a shader, reads as "no material".
        const Material* m = material.Get();
        std::string shader = m && m->GetShader() ? m->GetShader()->name : std::string("no material");
        return " (" + shader + ", pass " + std::to_string(pass) + ")";
    };
    switch (type) {
        case Type::GetTemporary:
            return "GetTemporary " + nameOf(nameID) + " " + size(width) + "x" + size(height) + " depth " +
                   std::to_string(depth);
        case Type::ReleaseTemporary: return "ReleaseTemporary " + nameOf(nameID);
        case Type::Blit:
            // Without a material a Blit is a plain copy, so shader and pass are left out.
            return "Blit " + source.Describe() + " -> " + target.Describe() +
                   (material ? materialPass() : std::string());
        case Type::SetRenderTarget: return "SetRenderTarget " + target.Describe() + " depth " + source.Describe();
        case Type::ClearRenderTarget:
            return std::string("ClearRenderTarget") + (clearColor ? " colour" : "") + (clearDepth ? " depth" : "");
        case Type::DrawMesh: return "DrawMesh " + (mesh ? mesh->name : std::string("(no mesh)")) + materialPass();
        case Type::SetGlobalTexture: return "SetGlobalTexture " + nameOf(nameID) + " = " + source.Describe();
    }
    return "?";
}

void CommandBuffer::GetTemporaryRT(int nameID, int width, int height, int depth, FilterMode filter) {
    Command c;
    c.type = Type::GetTemporary;
    c.nameID = nameID;
    // CAMERA_SIZE is stored as it is, not turned into pixels here, because the list knows no
    // camera.
    c.width = width;
    c.height = height;
    c.depth = depth;
    c.filter = filter;
    commands_.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(int nameID) {
    Command c;
    c.type = Type::ReleaseTemporary;
    c.nameID = nameID;
    commands_.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& target) {
    // The null material is what tells a plain copy from a full-screen draw.
    Blit(source, target, nullptr, ALL_PASSES);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& target, Material* material,
                         int pass) {
    Command c;
    c.type = Type::Blit;
    c.source = source;
    c.target = target;
    c.material = material;
    c.pass = pass;
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth) {
    Command c;
    c.type = Type::SetRenderTarget;
    // Command has no field of its own for a depth target, so the depth identifier travels in
    // `source`.
    c.target = color;
    c.source = depth;
    commands_.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    Command c;
    c.type = Type::ClearRenderTarget;
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.color = backgroundColor;
    commands_.push_back(std::move(c));
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submesh, int pass) {
    Command c;
    c.type = Type::DrawMesh;
    c.mesh = mesh;
    c.matrix = matrix;
    c.material = material;
    c.submesh = submesh;
    c.pass = pass;
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(int nameID, const RenderTargetIdentifier& source) {
    Command c;
    c.type = Type::SetGlobalTexture;
    c.nameID = nameID;
    c.source = source;
    commands_.push_back(std::move(c));
}

}  // namespace engine
