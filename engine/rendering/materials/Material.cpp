/*
 * Keeps a material's values by property id and answers reads in a fixed order: the material's own
 * value, then the global one held by Shader, then a default. The overloads that take a name turn
 * it into an id and call the id overloads, so the rules live in the latter. Each setter raises
 * version_, which is how a reader of Version() notices a change. For a material that comes from
 * data, ApplyRecord turns the plain record fields into shader values after loading.
 */
#include "engine/rendering/materials/Material.h"

#include <map>
#include <memory>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The properties each program reads, so HasProperty can answer for values the material has not set yet.
bool ProgramUses(const Shader* shader, std::string_view name) {
    if (!shader) return false;
    // Names are matched whole and per program: "_BumpMap" is true for Lit and false for Unlit.
    switch (shader->Program()) {
        case ShaderProgram::Lit:
            return name == "_Color" || name == "_MainTex" || name == "_MainTex_ST" || name == "_SecTex" ||
                   name == "_SecTex_ST" || name == "_BumpMap" || name == "_Opacity" || name == "_EmissionColor";
        case ShaderProgram::Unlit:
        case ShaderProgram::Transparent:
        case ShaderProgram::Text:
            return name == "_Color" || name == "_MainTex" || name == "_MainTex_ST" || name == "_Opacity";
        case ShaderProgram::Additive:
            return name == "_TintColor" || name == "_MainTex" || name == "_MainTex_ST" || name == "_Opacity";
        case ShaderProgram::Skybox:
            return name == "_Color" || name == "_SkyColor" || name == "_HorizonColor" || name == "_GroundColor" ||
                   name == "_MainTex" || name == "_Rotation" || name == "_Exposure";
        case ShaderProgram::Projector:
            return name == "_ShadowTex" || name == "_Color" || name == "_Opacity" || name == "_ShadeColor";
        case ShaderProgram::ImageEffect: return name == "_Color" || name == "_MainTex" || name == "_ImageEffectTexture";
    }
    // Reached for a null-free shader whose program has no case above.
    return false;
}

std::string StName(std::string_view textureName) { return std::string(textureName) + "_ST"; }

}  // namespace

int Material::COLOR_ID() {
    // The hash and the locked name lookup in PropertyToID run on the first call only; later calls
    // return the stored id.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MAIN_TEXTURE_ID() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material() : Material(Shader::Find("Lit")) {}

// A null shader becomes Lit, which is among the built-in programs, so shader_ is never null once a
// material exists; RenderQueue() relies on that. No values are set here: until ApplyRecord or a
// setter runs, reads fall through to globals and defaults, whatever the record fields say.
Material::Material(Shader* shader) : shader_(shader ? shader : Shader::Find("Lit")) {
    name = shader_->name;
    shaderName = shader_->name;
}

// The Object base is built afresh instead of copied, and only the name is carried over below.
// version_ is left out too, so a copy of a material at version 7 starts at 1: versions can be
// compared for one material, not between two.
Material::Material(const Material& other)
    : Object(),
      renderQueue(other.renderQueue),
      shaderName(other.shaderName),
      color(other.color),
      texture(other.texture),
      tiling(other.tiling),
      offset(other.offset),
      tintColor(other.tintColor),
      opacity(other.opacity),
      shader_(other.shader_),
      values_(other.values_) {
    name = other.name;
}

Material* Material::Create(Shader* shader) {
    auto m = std::make_unique<Material>(shader);
    // The raw pointer has to be taken before the move, which leaves m empty. The runtime owns the
    // material from then on, so callers must not delete it.
    Material* raw = m.get();
    Runtime::Get().Own(std::move(m));
    return raw;
}

Material* Material::CreateCopy(const Material& source) {
    auto m = std::make_unique<Material>(source);
    Material* raw = m.get();
    Runtime::Get().Own(std::move(m));
    return raw;
}

Material* Material::LoadResource(std::string_view path) { return Resources::Load<Material>(path); }

void Material::SetShader(Shader* shader) {
    // Null is ignored, not treated as a reset to Lit, which keeps shader_ non-null. Values set for
    // the old shader stay.
    if (!shader) return;
    shader_ = shader;
    ++version_;
}

// Zero counts as the material's own order: renderQueue 0 gives 0, while -1 gives the shader's.
int Material::RenderQueue() const { return renderQueue >= 0 ? renderQueue : shader_->RenderQueue(); }

Color Material::GetColor(std::string_view n) const { return GetColor(Shader::PropertyToID(n)); }
Color Material::GetColor(int id) const {
    if (const ShaderValue* v = values_.Find(id)) return v->AsColor();
    // The test is needed because a missing global reads as an empty value, which would hide the
    // white default of "_Color".
    if (Shader::HasGlobal(id)) return Shader::GetGlobalColor(id);
    return id == COLOR_ID() ? Color::White() : Color();
}
void Material::SetColor(std::string_view n, const Color& value) { SetColor(Shader::PropertyToID(n), value); }
void Material::SetColor(int id, const Color& value) {
    values_.Set(id, ShaderValue::Of(value));
    ++version_;
}

float Material::GetFloat(std::string_view n) const { return GetFloat(Shader::PropertyToID(n)); }
float Material::GetFloat(int id) const {
    if (const ShaderValue* v = values_.Find(id)) return v->AsFloat();
    // No HasGlobal test here: a missing global already reads as zero, the default for floats.
    return Shader::GetGlobalFloat(id);
}
void Material::SetFloat(std::string_view n, float value) { SetFloat(Shader::PropertyToID(n), value); }
void Material::SetFloat(int id, float value) {
    values_.Set(id, ShaderValue::Of(value));
    ++version_;
}

int Material::GetInt(std::string_view n) const { return GetInt(Shader::PropertyToID(n)); }
// Ints are stored as floats, so a float property read as an int is cut towards zero (2.7 gives 2).
int Material::GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
void Material::SetInt(std::string_view n, int value) { SetInt(Shader::PropertyToID(n), value); }
void Material::SetInt(int id, int value) {
    values_.Set(id, ShaderValue::OfInt(value));
    ++version_;
}

Vector4 Material::GetVector(std::string_view n) const { return GetVector(Shader::PropertyToID(n)); }
Vector4 Material::GetVector(int id) const {
    if (const ShaderValue* v = values_.Find(id)) return v->AsVector();
    // As for colours, a missing global must not end the search, or the "_ST" default below would
    // never be reached.
    if (Shader::HasGlobal(id)) return Shader::GetGlobalVector(id);
    // A texture's offset and scale start as no offset, scale 1.
    const std::string& n = Shader::PropertyName(id);
    // The suffix needs a name in front of it: "_MainTex_ST" defaults to scale 1, 1, but a bare
    // "_ST" reads as zero.
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) return {1.0f, 1.0f, 0.0f, 0.0f};
    return {};
}
void Material::SetVector(std::string_view n, const Vector4& value) { SetVector(Shader::PropertyToID(n), value); }
void Material::SetVector(int id, const Vector4& value) {
    values_.Set(id, ShaderValue::Of(value));
    ++version_;
}

Matrix4x4 Material::GetMatrix(std::string_view n) const { return GetMatrix(Shader::PropertyToID(n)); }
Matrix4x4 Material::GetMatrix(int id) const {
    if (const ShaderValue* v = values_.Find(id)) return v->AsMatrix();
    if (Shader::HasGlobal(id)) return Shader::GetGlobalMatrix(id);
    return Matrix4x4::Identity();
}
void Material::SetMatrix(std::string_view n, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(n), value); }
void Material::SetMatrix(int id, const Matrix4x4& value) {
    values_.Set(id, ShaderValue::Of(value));
    ++version_;
}

Texture* Material::GetTexture(std::string_view n) const { return GetTexture(Shader::PropertyToID(n)); }
Texture* Material::GetTexture(int id) const {
    if (const ShaderValue* v = values_.Find(id)) return v->AsTexture();
    return Shader::GetGlobalTexture(id);
}
void Material::SetTexture(std::string_view n, Texture* value) { SetTexture(Shader::PropertyToID(n), value); }
void Material::SetTexture(int id, Texture* value) {
    values_.Set(id, ShaderValue::Of(value));
    ++version_;
}

Vector2 Material::GetTextureOffset(std::string_view textureName) const {
    const Vector4 st = GetVector(StName(textureName));
    return {st.z, st.w};
}
void Material::SetTextureOffset(std::string_view textureName, const Vector2& value) {
    // Reads the whole vector first so that the scale in x, y survives. With nothing set, an offset
    // of (0.25, 0.5) stores (1, 1, 0.25, 0.5). If the vector came from a global, its scale is now
    // copied into this material and no longer follows the global.
    Vector4 st = GetVector(StName(textureName));
    st.z = value.x;
    st.w = value.y;
    SetVector(StName(textureName), st);
}
Vector2 Material::GetTextureScale(std::string_view textureName) const {
    const Vector4 st = GetVector(StName(textureName));
    return {st.x, st.y};
}
void Material::SetTextureScale(std::string_view textureName, const Vector2& value) {
    // The mirror of SetTextureOffset: x and y are replaced, z and w kept.
    Vector4 st = GetVector(StName(textureName));
    st.x = value.x;
    st.y = value.y;
    SetVector(StName(textureName), st);
}

bool Material::HasProperty(std::string_view n) const {
    // The shader is asked first, so a name it uses is answered without going through PropertyToID,
    // which would take the lock.
    return ProgramUses(shader_, n) || values_.Has(Shader::PropertyToID(n));
}
// An id no name was ever given for has an empty PropertyName, which matches none of the program's
// names, so only a held value can make it true.
bool Material::HasProperty(int id) const { return values_.Has(id) || ProgramUses(shader_, Shader::PropertyName(id)); }
bool Material::HasValue(int id) const { return values_.Has(id) || Shader::HasGlobal(id); }

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Copying from itself would change nothing, so it returns before the version is raised.
    if (&other == this) return;
    // Only values are taken: the shader, renderQueue and the record fields stay as they were. The
    // version rises once for the whole batch.
    for (const auto& [id, value] : other.values_.Entries()) values_.Set(id, value);
    ++version_;
}

void Material::ApplyRecord() {
    // An unknown name leaves the current shader in place, which is Lit for a material made by the
    // default constructor.
    if (Shader* s = Shader::Find(shaderName)) shader_ = s;
    else Logger::Error("Material '" + name + "': no shader named '" + shaderName + "'; it draws as Lit.");
    // Written even when the record gives no colour, so a loaded material always holds its own
    // "_Color" (white by default) and a global of that name no longer shows through. The same goes
    // for the tint, the opacity and the texture's scale and offset.
    SetColor(color);
    // With no path, or a picture that fails to load, "_MainTex" is not set here and can still read
    // as the global texture.
    if (!texture.empty())
        if (Texture2D* t = Texture2D::LoadResource(texture)) SetMainTexture(t);
    // Both calls edit the same "_MainTex_ST" vector, each keeping the other's half: tiling (2, 2)
    // and offset (0.5, 0) end as (2, 2, 0.5, 0).
    SetTextureScale("_MainTex", tiling);
    SetTextureOffset("_MainTex", offset);
    SetColor("_TintColor", tintColor);
    SetFloat("_Opacity", opacity);
}

void Material::RegisterType(TypeRegistry& registry) {
    // The "shader" field fills the name, not shader_, so it has no effect until ApplyRecord looks
    // the name up.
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
}

}  // namespace engine
