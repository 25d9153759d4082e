/*
 * Appends triangles to one flat vertex list and keeps the runs that say which texture each stretch
 * of it uses. Quads and rectangles break down into triangles, so AddTriangle is where vertices and
 * run counts grow together.
 */
#include "engine/ui/canvas/UiGeometry.h"

namespace engine {

void UiGeometry::UseTexture(Texture2D* texture) {
    if (!runs.empty() && runs.back().texture == texture) return;
    // An empty last run is given the new texture instead of being left behind; its `first` still
    // holds, as no vertices followed it.
    if (!runs.empty() && runs.back().count == 0) {
        runs.back().texture = texture;
        return;
    }
    runs.push_back({texture, static_cast<int>(vertices.size()), 0});
}

void UiGeometry::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (runs.empty()) UseTexture(nullptr);
    vertices.insert(vertices.end(), {a, b, c});
    runs.back().count += 3;
}

void UiGeometry::AddQuad(const UiVertex& ll, const UiVertex& ul, const UiVertex& ur, const UiVertex& lr) {
    AddTriangle(ll, ul, ur);
    AddTriangle(ll, ur, lr);
}

void UiGeometry::AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                         const Color& color) {
    if (max.x <= min.x || max.y <= min.y) return;
    AddQuad({{min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y}}, {{min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y}},
            {{max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y}}, {{max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y}});
}

}  // namespace engine
