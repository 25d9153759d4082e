#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// How a shader's output meets what is already drawn.
enum class BlendMode { Opaque = 0, Alpha = 1, Additive = 2, Multiply = 3 };

// The drawing programs a material can name. Each is one of our GLSL programs in the GL backend.
enum class ShaderProgram {
    Lit = 0,
    Unlit = 1,
    Transparent = 2,
    Additive = 3,
    Skybox = 4,
    Projector = 5,
    Text = 6,
    // Full-screen passes of command lists and image effects: the mesh's positions are the screen's (-1..1), the
    // picture is "_MainTex" times "_Color".
    ImageEffect = 7,
};

// A drawing program chosen by name ("Lit", "Unlit", "Transparent", "Additive", "Skybox", "Image Effects/..."). Shaders
// are shared, built once per runtime; they also hold the global shader values every material sees.
class Shader : public Object {
public:
    // The built-in shader of that name (case-sensitive), also under the "Ulorra/<name>" spelling; null when none.
    static Shader* Find(std::string_view name);

    ShaderProgram Program() const { return program_; }
    BlendMode Blend() const { return blend_; }
    bool WritesDepth() const { return writesDepth_; }
    // Drawing order: up to 2500 opaque (front to back, batched by material), above that transparent (back to front).
    int RenderQueue() const { return renderQueue_; }
    bool IsSupported() const { return true; }
    // Our programs are one pass each.
    int PassCount() const { return 1; }

    static constexpr int QUEUE_BACKGROUND = 1000;
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_TRANSPARENT = 3000;
    static constexpr int QUEUE_LAST_OPAQUE = 2500;

    // The property's id: the engine's name hash (NameHash), the same in every run, so records may keep it.
    static int PropertyToID(std::string_view name);
    // The name an id was made from in this run; empty for an id never made.
    static const std::string& PropertyName(int id);

    // Global values, seen by every material that does not set its own value of that name. An unset global
    // float reads 0 (HasGlobal tells the difference).
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);
    static void SetGlobalInt(int id, int value);
    static int GetGlobalInt(int id);
    static void SetGlobalColor(int id, const Color& value);
    static Color GetGlobalColor(int id);
    static void SetGlobalVector(int id, const Vector4& value);
    static Vector4 GetGlobalVector(int id);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static Matrix4x4 GetGlobalMatrix(int id);
    static void SetGlobalTexture(int id, Texture* value);
    static Texture* GetGlobalTexture(int id);
    static bool HasGlobal(int id);
    // Forgets every global value (a new runtime starts clean).
    static void ResetGlobals();

    Shader(std::string name, ShaderProgram program, BlendMode blend, bool writesDepth, int renderQueue);

private:
    ShaderProgram program_;
    BlendMode blend_;
    bool writesDepth_;
    int renderQueue_;
};

}  // namespace engine
