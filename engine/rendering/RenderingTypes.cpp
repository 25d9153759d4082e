#include "engine/rendering/RenderingTypes.h"

#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/GlowEffect.h"
#include "engine/rendering/PostProcessLayer.h"
#include "engine/rendering/PostProcessProfile.h"
#include "engine/rendering/PostProcessVolume.h"
#include "engine/rendering/Projector.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/SceneLighting.h"
#include "engine/rendering/Skybox.h"
#include "engine/rendering/Texture2D.h"

namespace engine {
namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// PNG and JPEG pictures become textures; a file that does not decode is an error naming it.
Object* LoadImageResource(const ResourceFile& file, std::vector<std::string>& errors) {
    auto texture = std::make_unique<Texture2D>();
    if (!texture->LoadImage(file.bytes)) {
        errors.push_back(file.file + ":1: not a PNG or JPEG picture");
        return nullptr;
    }
    texture->name = BaseName(file.path);
    Texture2D* raw = texture.get();
    Runtime::Get().Own(std::move(texture));
    return raw;
}

// Our mesh text (docs/rendering.md); a broken line is an error naming the file and the line.
Object* LoadMeshResource(const ResourceFile& file, std::vector<std::string>& errors) {
    auto mesh = std::make_unique<Mesh>();
    mesh->name = file.path;
    std::string error;
    if (!mesh->ReadMeshText(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), error)) {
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
    registry.Register<Mesh, Object>("Mesh");
    registry.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
    registry.Enum<LightType>("LightType", {{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    registry.Enum<ShadowCastingMode>("ShadowCastingMode", {{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
    registry.Register<RenderTexture, Object>("RenderTexture")
        .Field("width", &RenderTexture::width)
        .Field("height", &RenderTexture::height)
        .Field("depth", &RenderTexture::depth);
    registry.Register<Material, Object>("Material")
        .Field("shader", &Material::shaderName)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("tiling", &Material::tiling)
        .Field("offset", &Material::offset)
        .Field("tintColor", &Material::tintColor)
        .Field("opacity", &Material::opacity)
        .Field("renderQueue", &Material::renderQueue)
        .AfterLoad(&Material::ApplyRecord);
    registry.Register<Camera, Behaviour>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);
    registry.Register<MeshFilter, Component>("MeshFilter").Field("mesh", &MeshFilter::mesh);
    registry.Register<Renderer, Component>("Renderer")
        .Field("enabled", &Renderer::enabled_)
        .Method("SetEnabled", &Renderer::SetEnabled)
        .Field("materials", &Renderer::materials)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sortingOrder", &Renderer::sortingOrder);
    registry.Register<MeshRenderer, Renderer>("MeshRenderer");
    registry.Register<LineRenderer, Renderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    registry.Register<Sprite, Object>("Sprite")
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border);
    registry.Register<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    registry.Register<TextMesh, Renderer>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color);
    registry.Register<Light, Behaviour>("Light")
        .Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    registry.Register<Projector, Behaviour>("Projector")
        .Field("material", &Projector::material)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("ignoreLayers", &Projector::ignoreLayers);
    registry.Register<BloomSettings>("BloomSettings")
        .Field("enabled", &BloomSettings::enabled)
        .Field("threshold", &BloomSettings::threshold)
        .Field("intensity", &BloomSettings::intensity)
        .AfterLoad(&BloomSettings::MarkPresent);
    registry.Register<VignetteSettings>("VignetteSettings")
        .Field("enabled", &VignetteSettings::enabled)
        .Field("intensity", &VignetteSettings::intensity)
        .Field("smoothness", &VignetteSettings::smoothness)
        .AfterLoad(&VignetteSettings::MarkPresent);
    registry.Register<DepthOfFieldSettings>("DepthOfFieldSettings")
        .Field("enabled", &DepthOfFieldSettings::enabled)
        .Field("focusDistance", &DepthOfFieldSettings::focusDistance)
        .Field("focusRange", &DepthOfFieldSettings::focusRange)
        .Field("maxBlur", &DepthOfFieldSettings::maxBlur)
        .AfterLoad(&DepthOfFieldSettings::MarkPresent);
    registry.Register<ChromaticAberrationSettings>("ChromaticAberrationSettings")
        .Field("enabled", &ChromaticAberrationSettings::enabled)
        .Field("intensity", &ChromaticAberrationSettings::intensity)
        .AfterLoad(&ChromaticAberrationSettings::MarkPresent);
    registry.Register<PostProcessProfile, Object>("PostProcessProfile")
        .Field("bloom", &PostProcessProfile::bloom)
        .Field("vignette", &PostProcessProfile::vignette)
        .Field("depthOfField", &PostProcessProfile::depthOfField)
        .Field("chromaticAberration", &PostProcessProfile::chromaticAberration);
    registry.Enum<PostProcessAntialiasing>("PostProcessAntialiasing",
                                           {{"None", 0}, {"FastApproximate", 1}, {"SubpixelMorphological", 2}});
    registry.Register<PostProcessVolume, Behaviour>("PostProcessVolume")
        .Field("profile", &PostProcessVolume::sharedProfile)
        .Field("priority", &PostProcessVolume::priority);
    registry.Register<PostProcessLayer, Behaviour>("PostProcessLayer")
        .Field("antialiasingMode", &PostProcessLayer::antialiasingMode);
    registry.Register<GlowEffect, Behaviour>("GlowEffect").Field("glowIntensity", &GlowEffect::glowIntensity);
    registry.Register<Skybox, Behaviour>("Skybox").Field("material", &Skybox::material);
    registry.Register<SceneLighting, Behaviour>("SceneLighting")
        .Field("ambientLight", &SceneLighting::ambientLight)
        .Field("skybox", &SceneLighting::skybox);
}

}  // namespace engine
