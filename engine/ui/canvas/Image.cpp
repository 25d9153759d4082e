/*
 * Builds the mesh of a sprite image and reports the sprite's size to the layout. OnPopulateMesh
 * fits the rectangle to the sprite's shape if asked, sets the texture, then hands over to
 * FillSimple, FillSliced or FillFilled by type_. Sprite and type changes also mark the layout,
 * because the preferred size is read from them, while fill and aspect settings touch the vertices
 * alone. PixelsToUnits ties sprite pixels to canvas units for both the preferred size and the
 * sliced borders.
 */
#include "engine/ui/canvas/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
namespace {

// The sprite's part of its texture, 0..1.
Rect UvRect(const Sprite& sprite) {
    const Texture2D* t = sprite.texture.Get();
    const Rect p = sprite.PixelRect();
    // Without a usable texture the whole 0..1 range is used, which also avoids a division by zero.
    // A 32x32 part at x 64, y 0 of a 128x128 texture gives {0.5, 0, 0.25, 0.25}.
    if (!t || t->width <= 0 || t->height <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    return {p.x / t->width, p.y / t->height, p.width / t->width, p.height / t->height};
}

// Where a ray from the centre at `angle` (degrees, 0 up, clockwise) leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    const float a = angle * Mathf::DEG_TO_RAD;
    const Vector2 dir{std::sin(a), std::cos(a)};
    const Vector2 half = r.Size() * 0.5f;
    // t becomes the distance to the nearer side. In a 200x100 rectangle, 45 degrees gives
    // min(141.4, 70.7) = 70.7, an offset of (50, 50) on the top side. An axis with almost no
    // direction is skipped, so nothing is divided by zero.
    float t = 1e30f;
    if (std::fabs(dir.x) > 1e-6f) t = std::min(t, half.x / std::fabs(dir.x));
    if (std::fabs(dir.y) > 1e-6f) t = std::min(t, half.y / std::fabs(dir.y));
    return r.Center() + dir * t;
}

}  // namespace

Sprite* Image::GetSprite() const { return sprite_.Get(); }

void Image::SetSprite(Sprite* sprite) {
    if (sprite_.Get() == sprite) return;
    sprite_ = sprite;
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type_ == type) return;
    type_ = type;
    SetAllDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    // Stored as given and read by method in FillFilled: for Horizontal and Vertical only 1 picks
    // the far edge, and Radial360 clamps it to 0..3.
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

Texture2D* Image::MainTexture() const {
    const Sprite* s = sprite_.Get();
    return s ? s->texture.Get() : nullptr;
}

float Image::PixelsToUnits() const {
    const Sprite* s = sprite_.Get();
    const Canvas* canvas = GetCanvas();
    // Both densities fall back to 100. A sprite of 50 pixels per unit on a canvas with reference
    // 100 gives 2, so a simple image 32 pixels wide prefers 64 units.
    const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
    const float ppu = s && s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : 100.0f;
    return reference / ppu;
}

float Image::PreferredWidth() const {
    const Sprite* s = sprite_.Get();
    if (!s) return 0.0f;
    if (type_ == Type::Sliced) return (s->border.x + s->border.z) * PixelsToUnits();
    return s->PixelRect().width * PixelsToUnits();
}

float Image::PreferredHeight() const {
    const Sprite* s = sprite_.Get();
    if (!s) return 0.0f;
    if (type_ == Type::Sliced) return (s->border.y + s->border.w) * PixelsToUnits();
    return s->PixelRect().height * PixelsToUnits();
}

void Image::SetNativeSize() {
    const Sprite* s = sprite_.Get();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    const Rect p = s->PixelRect();
    // Anchors that meet make the anchor span zero, so the size delta set next is the whole size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(Vector2(p.width, p.height) * PixelsToUnits());
    SetAllDirty();
}

void Image::OnPopulateMesh(UiGeometry& g) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    const Sprite* s = sprite_.Get();
    if (preserveAspect_ && s && type_ != Type::Sliced) {
        // The largest rectangle of the sprite's shape inside ours, about the pivot's point.
        const Rect p = s->PixelRect();
        if (p.width > 0.0f && p.height > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float aspect = p.width / p.height;
            const Vector2 pivot = rt->Pivot();
            // A 200x100 rectangle with a square sprite is too wide: w becomes 100 and, with pivot
            // 0.5, x moves right by 50. Sharing out the spare room by the pivot keeps the pivot's
            // point at the same fraction of the smaller rectangle.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    g.UseTexture(MainTexture());
    switch (type_) {
        case Type::Simple: FillSimple(g, r); break;
        case Type::Sliced: FillSliced(g, r); break;
        case Type::Filled: FillFilled(g, r); break;
    }
}

void Image::FillSimple(UiGeometry& g, const Rect& r) const {
    const Rect uv = sprite_ ? UvRect(*sprite_) : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    g.AddRect(r.Min(), r.Max(), uv.Min(), uv.Max(), color_);
}

void Image::FillSliced(UiGeometry& g, const Rect& r) const {
    const Sprite* s = sprite_.Get();
    // With no borders there is only the middle, so one quad will do; fillCenter_ has no effect on
    // this path.
    if (!s || (s->border.x == 0.0f && s->border.y == 0.0f && s->border.z == 0.0f && s->border.w == 0.0f)) {
        FillSimple(g, r);
        return;
    }
    const Rect uv = UvRect(*s);
    const Rect px = s->PixelRect();
    const float k = PixelsToUnits();
    float left = s->border.x * k, bottom = s->border.y * k, right = s->border.z * k, top = s->border.w * k;
    // Borders wider than the rectangle shrink together so they still meet.
    if (left + right > r.width && left + right > 0.0f) {
        // Left 30 and right 10 in a width of 20 give f = 0.5, so 15 and 5. Only the positions
        // shrink; the texture coordinates below still span the full borders.
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // The same cuts in texture space, taken from sprite pixels without PixelsToUnits: a left
    // border of 8 in a sprite 32 wide cuts a quarter of the way across uv.
    const float us[4] = {uv.XMin(), uv.XMin() + s->border.x / px.width * uv.width,
                         uv.XMax() - s->border.z / px.width * uv.width, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + s->border.y / px.height * uv.height,
                         uv.YMax() - s->border.w / px.height * uv.height, uv.YMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            g.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color_);
        }
}

void Image::FillFilled(UiGeometry& g, const Rect& r) const {
    if (fillAmount_ <= 0.0f) return;
    const Rect uv = sprite_ ? UvRect(*sprite_) : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vector2 min = r.Min(), max = r.Max(), uvMin = uv.Min(), uvMax = uv.Max();
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        const int axis = horizontal ? 0 : 1;
        // Position and texture range are cut by the same fraction, so the sprite is cropped and
        // not squeezed. With width 200, amount 0.25 and origin 1, the quad covers the last 50
        // units and the last quarter of uv.
        const float length = r.Size()[axis] * fillAmount_, uvLength = uv.Size()[axis] * fillAmount_;
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        float& uvLo = horizontal ? uvMin.x : uvMin.y;
        float& uvHi = horizontal ? uvMax.x : uvMax.y;
        if (fillOrigin_ == 1) {
            lo = hi - length;
            uvLo = uvHi - uvLength;
        } else {
            hi = lo + length;
            uvHi = uvLo + uvLength;
        }
        g.AddRect(min, max, uvMin, uvMax, color_);
        return;
    }
    // Around the centre from the origin's edge: bottom 180, right 90, top 0, left 270 degrees (0 up, clockwise).
    static constexpr float START[4] = {180.0f, 90.0f, 0.0f, 270.0f};
    const float start = START[std::clamp(fillOrigin_, 0, 3)];
    // Negative when counterclockwise. Clockwise 0.25 from the bottom runs from 180 to 270, the
    // left side.
    const float sweep = 360.0f * fillAmount_ * (fillClockwise_ ? 1.0f : -1.0f);
    // The corners' angles, so each triangle's outer edge lies along one side of the rectangle.
    const float cx = std::atan2(r.width * 0.5f, r.height * 0.5f) * Mathf::RAD_TO_DEG;
    std::vector<float> angles{start};
    // Top right, bottom right, bottom left, top left. In a square they are 45, 135, 225 and 315;
    // for a clockwise quarter from the bottom only 225 lies inside the sweep, so the angles become
    // 180, 225, 270 and two triangles are made.
    const float cornerAngles[4] = {cx, 180.0f - cx, 180.0f + cx, 360.0f - cx};
    for (float c : cornerAngles) {
        // The corner's offset from the start along the sweep's direction, in (0, |sweep|).
        float d = fillClockwise_ ? c - start : start - c;
        while (d <= 0.0f) d += 360.0f;
        while (d > 360.0f) d -= 360.0f;
        // A corner on the start gets an offset of 360 and one on the end fails the strict test, so
        // neither repeats an angle.
        if (d < std::fabs(sweep)) angles.push_back(fillClockwise_ ? start + d : start - d);
    }
    // The start stays first; the rest are put in sweep order because the triangles join
    // neighbouring angles.
    std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return fillClockwise_ ? a < b : a > b; });
    angles.push_back(start + sweep);
    auto vertex = [&](const Vector2& p) {
        // Texture coordinates follow the point's place in the rectangle, so the sprite stays still
        // while the fill sweeps over it. An axis without size gives 0.
        const Vector2 t{r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f};
        return UiVertex{{p.x, p.y, 0.0f}, color_, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}};
    };
    const UiVertex centre = vertex(r.Center());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const UiVertex a = vertex(EdgePoint(r, angles[i])), b = vertex(EdgePoint(r, angles[i + 1]));
        // A counterclockwise sweep swaps the outer points, so the triangles wind the same way in
        // both directions.
        if (fillClockwise_) g.AddTriangle(centre, a, b);
        else g.AddTriangle(centre, b, a);
    }
}

void Image::RegisterType(TypeRegistry& registry) {
    registry.Enum<Type>("ImageType", TYPE_NAMES);
    registry.Enum<FillMethod>("FillMethod", FILL_METHOD_NAMES);
    registry.Register<Image, Graphic>("Image")
        .Property("sprite", &Image::SpriteRef, &Image::SetSpriteRef)
        // "type" names the component in scene data.
        .Property("imageType", &Image::GetType, &Image::SetType)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
        .Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter)
        .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
