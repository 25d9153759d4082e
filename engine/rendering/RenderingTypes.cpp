/*
 * Tells the engine about its rendering types: two resource loaders, for pictures and mesh text,
 * and the registry entries of the types themselves. RegisterRenderingTypes hands the loaders to
 * Resources and the types to the given registry. Both loaders work alike: they fill a new object
 * from the file's bytes, then either pass its ownership to the Runtime and return a plain pointer,
 * or add a message to errors and return null.
 */
#include "engine/rendering/RenderingTypes.h"

#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/frame/SceneLighting.h"
#include "engine/rendering/frame/Skybox.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/meshes/LineRenderer.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/meshes/SpriteRenderer.h"
#include "engine/rendering/meshes/TextMesh.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessProfile.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Keeps what follows the last slash: "ui/icons/star.png" gives "star.png", a path without a slash
// comes back whole, and one ending in a slash gives an empty string.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// PNG and JPEG pictures become textures, decoded on their first use; a file without a picture's header is an
// error naming it.
Object* LoadImageResource(const ResourceFile& file, std::vector<std::string>& errors) {
    auto texture = std::make_unique<Texture2D>();
    if (!texture->LoadImageLater(file.bytes)) {
        // A picture has no lines, so a fixed 1 keeps the message in the "file:N: message" form of
        // the mesh errors. The Runtime does not own the texture yet, so returning here destroys
        // it.
        errors.push_back(file.file + ":1: not a PNG or JPEG picture");
        return nullptr;
    }
    texture->name = BaseName(file.path);
    // Taken before the move below, which leaves the unique_ptr null.
    Texture2D* raw = texture.get();
    Runtime::Get().Own(std::move(texture));
    return raw;
}

// Our mesh text (docs/rendering.md); a broken line is an error naming the file and the line.
Object* LoadMeshResource(const ResourceFile& file, std::vector<std::string>& errors) {
    auto mesh = std::make_unique<Mesh>();
    // A mesh is named by its whole path, a texture only by the last part.
    mesh->name = file.path;
    std::string error;
    // The view reads the bytes in place and carries their length, so the text needs no terminating
    // zero.
    if (!mesh->ReadMeshText(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
                            error)) {
        // "line N: message" becomes "file:N: message".
        errors.push_back(file.file + ":" + (error.rfind("line ", 0) == 0 ? error.substr(5) : "1: " + error));
        return nullptr;
    }
    Mesh* raw = mesh.get();
    Runtime::Get().Own(std::move(mesh));
    return raw;
}

}  // namespace

void RegisterRenderingTypes(TypeRegistry& registry) {
    Resources::RegisterLoader({"image", {".png", ".jpg", ".jpeg"}, typeid(Texture2D), LoadImageResource});
    Resources::RegisterLoader({"mesh", {".mesh"}, typeid(Mesh), LoadMeshResource});
    Mesh::RegisterType(registry);
    RenderTexture::RegisterType(registry);
    Material::RegisterType(registry);
    Camera::RegisterType(registry);
    MeshFilter::RegisterType(registry);
    Renderer::RegisterType(registry);
    MeshRenderer::RegisterType(registry);
    LineRenderer::RegisterType(registry);
    Sprite::RegisterType(registry);
    SpriteRenderer::RegisterType(registry);
    TextMesh::RegisterType(registry);
    Light::RegisterType(registry);
    Projector::RegisterType(registry);
    BloomSettings::RegisterType(registry);
    VignetteSettings::RegisterType(registry);
    DepthOfFieldSettings::RegisterType(registry);
    ChromaticAberrationSettings::RegisterType(registry);
    PostProcessProfile::RegisterType(registry);
    PostProcessVolume::RegisterType(registry);
    PostProcessLayer::RegisterType(registry);
    GlowEffect::RegisterType(registry);
    Skybox::RegisterType(registry);
    SceneLighting::RegisterType(registry);
}

}  // namespace engine
