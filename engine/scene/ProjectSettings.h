#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputAxis.h"
#include "engine/math/Vector3.h"

namespace engine {

// The project's settings from assets/project.yaml: tags, the 32 layer names, which layer pairs collide, named
// input axes, the build's scene list, gravity and the physics step.
class ProjectSettings {
public:
    static constexpr int LAYER_COUNT = 32;

    // Reads the file and applies it (scene list, input axes). False with error lines naming the file and line;
    // on failure nothing changes.
    static bool Load(const std::string& path);
    static bool LoadText(const std::string& text, const std::string& fileName);
    // Back to the built-in defaults (built-in tags and layers, every pair colliding).
    static void Reset();

    static const std::vector<std::string>& Tags();
    // Built-in tags ("Untagged", "MainCamera", "Player", ...) and the project's.
    static bool IsTag(std::string_view tag);

    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    static bool LayerCollides(int a, int b);
    static void SetIgnoreLayerCollision(int a, int b, bool ignore = true);
    // Raised with (a, b, collides) whenever a pair changes, at load too.
    static Event<int, int, bool>& LayerCollisionChanged();

    static const std::vector<InputAxis>& Axes();
    static const std::vector<std::string>& BuildScenes();
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static float FixedStep();
};

}  // namespace engine
