#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/materials/MaterialValues.h"

namespace engine {

class TypeRegistry;
class Shader;
class Texture;

// A shader with its named values: colours ("_Color" is the main colour, "_TintColor"), floats ("_Opacity"),
// vectors ("_MainTex_ST": a texture's scale in x, y and offset in z, w), matrices ("_Rotation") and textures
// ("_MainTex", "_SecTex", "_BumpMap"). A value the material does not hold reads as the global value of that
// name, else zero (colours: clear; "_Color" reads white; a texture's scale reads 1, 1).
//
// In data a material is a record (`type: Material`) with `shader`, `color`, `texture` (a picture's resource
// path), `tiling`, `offset`, `tintColor` and `opacity`; what is not given keeps the shader's defaults.
class Material : public Object {
public:
    Material();
    explicit Material(Shader* shader);
    // The same shader and a copy of every value.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // Materials owned by the runtime (they go with it, or with Destroy).
    static Material* Create(Shader* shader);
    static Material* CreateCopy(const Material& source);
    // A material record below the resources folder ("Materials/Floor"), cached for the run.
    static Material* LoadResource(std::string_view path);

    Shader* GetShader() const { return shader_; }
    void SetShader(Shader* shader);
    // The shader's drawing order unless the material sets its own (renderQueue >= 0).
    int RenderQueue() const;
    int renderQueue = -1;

    engine::Color GetColor() const { return GetColor(COLOR_ID()); }
    void SetColor(const engine::Color& color) { SetColor(COLOR_ID(), color); }
    Texture* MainTexture() const { return GetTexture(MAIN_TEXTURE_ID()); }
    void SetMainTexture(Texture* texture) { SetTexture(MAIN_TEXTURE_ID(), texture); }

    engine::Color GetColor(std::string_view name) const;
    engine::Color GetColor(int id) const;
    void SetColor(std::string_view name, const engine::Color& value);
    void SetColor(int id, const engine::Color& value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInt(std::string_view name) const;
    int GetInt(int id) const;
    void SetInt(std::string_view name, int value);
    void SetInt(int id, int value);
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    void SetVector(std::string_view name, const Vector4& value);
    void SetVector(int id, const Vector4& value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    Matrix4x4 GetMatrix(int id) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;
    void SetTexture(std::string_view name, Texture* value);
    void SetTexture(int id, Texture* value);
    // A texture's offset and scale live in the vector "<name>_ST".
    Vector2 GetTextureOffset(std::string_view textureName) const;
    void SetTextureOffset(std::string_view textureName, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view textureName) const;
    void SetTextureScale(std::string_view textureName, const Vector2& scale);

    // True when the material's shader uses the property or the material holds a value of that name.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;
    // True when a read of the id gives a value someone set: the material's own, else a global one.
    bool HasValue(int id) const;
    // Takes every value of the other material (its own values are kept where the other has none).
    void CopyPropertiesFromMaterial(const Material& other);
    const MaterialValues& Values() const { return values_; }
    // Changes with every value set, so the backend can tell when to send values again.
    uint64_t Version() const { return version_; }

    static int COLOR_ID();
    static int MAIN_TEXTURE_ID();

    // Data record fields, applied after loading.
    std::string shaderName = "Lit";
    engine::Color color = engine::Color::White();
    std::string texture;
    Vector2 tiling{1.0f, 1.0f};
    Vector2 offset;
    engine::Color tintColor{0.5f, 0.5f, 0.5f, 0.5f};
    float opacity = 1.0f;
    void ApplyRecord();

private:
    Shader* shader_ = nullptr;
    MaterialValues values_;
    uint64_t version_ = 1;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
