#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture2D;

// One corner of a UI triangle: local position, colour and texture coordinates (0..1, bottom-left origin).
struct UiVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv;
};

// What a graphic draws, in its own local space: triangles (three vertices each), in runs that share a texture.
struct UiGeometry {
    struct Run {
        Texture2D* texture = nullptr;  // null: plain white
        int first = 0;
        int count = 0;
    };
    std::vector<UiVertex> vertices;
    std::vector<Run> runs;

    void Clear() {
        vertices.clear();
        runs.clear();
    }
    // Starts a run with this texture unless the last run already uses it.
    void UseTexture(Texture2D* texture);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Corners in order lower left, upper left, upper right, lower right.
    void AddQuad(const UiVertex& ll, const UiVertex& ul, const UiVertex& ur, const UiVertex& lr);
    // An axis-aligned rectangle (min/max positions) with its texture rectangle (min/max uv).
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 const Color& color);
};

}  // namespace engine
