/*
 * Shows a control's picture and answers whether a point lies on it. Position and size are kept in
 * screen pixels or units; Update turns them into a transform, either through a camera or directly
 * in pixels. SetState changes the look at once, while a move only sets the dirty flag and waits
 * for Update.
 */
#include "engine/touch/TouchSprite.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"

namespace engine {

float TouchSprite::UnitsToPixels(float value, TouchUnitType unit) {
    if (unit == TouchUnitType::Pixels) return value;
    // A percentage of the shorter side, so turning the screen keeps the size: 10 on 1920 x 1080 or
    // 1080 x 1920 is 108 pixels.
    return value * static_cast<float>(std::min(Screen::Width(), Screen::Height())) / 100.0f;
}

float TouchSprite::PixelsToUnits(float pixels, TouchUnitType unit) {
    if (unit == TouchUnitType::Pixels) return pixels;
    const float side = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // A screen without a size gives 0 instead of a division by zero.
    return side > 0.0f ? pixels * 100.0f / side : 0.0f;
}

void TouchSprite::Create(const std::string& name, Transform* parent, int sortOrder) {
    GameObject* go = GameObject::Create(name);
    if (parent) {
        go->GetTransform()->SetParent(parent, false);
        go->SetLayer(parent->GetGameObject()->Layer());
    }
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = sortOrder;
    spriteRenderer = renderer;
    busy = false;
    dirty = true;
    // Comes after spriteRenderer is set, as SetState applies the idle look only through it.
    SetState(false);
}

void TouchSprite::Delete() {
    if (GameObject* go = SpriteObject()) Object::Destroy(go);
    // Later SetState calls then only record the state.
    spriteRenderer = nullptr;
}

void TouchSprite::SetState(bool state) {
    busy = state;
    if (SpriteRenderer* r = spriteRenderer.Get()) {
        // Without a busy sprite the idle one stays, still tinted with busyColor.
        Sprite* look = busy && busySprite ? busySprite.Get() : idleSprite.Get();
        r->sprite = look;
        r->color = busy ? busyColor : idleColor;
    }
}

void TouchSprite::SetPosition(Vector2 screenPosition) {
    // Compared before the assignment; an unchanged position leaves the flag as it was, so a
    // pending update is not lost.
    if (position != screenPosition) dirty = true;
    position = screenPosition;
}

Vector2 TouchSprite::SizeInPixels() const {
    return Vector2(UnitsToPixels(size.x, sizeUnitType), UnitsToPixels(size.y, sizeUnitType));
}

float TouchSprite::IdleSpritePixelHeight() const { return idleSprite ? idleSprite->PixelRect().height : 0.0f; }
float TouchSprite::IdleSpritePixelsPerUnit() const { return idleSprite ? idleSprite->pixelsPerUnit : 100.0f; }

bool TouchSprite::Contains(Vector2 p) const {
    // The touch area is the set size centred on the position, edges included: 200 x 100 at (300,
    // 200) covers x 200 to 400 and y 150 to 250.
    const Vector2 half = SizeInPixels() * 0.5f;
    return p.x >= position.x - half.x && p.x <= position.x + half.x && p.y >= position.y - half.y &&
           p.y <= position.y + half.y;
}

void TouchSprite::Update(const Camera* camera) {
    GameObject* go = SpriteObject();
    if (!go) return;
    const Vector2 px = SizeInPixels();
    Transform* t = go->GetTransform();
    if (camera) {
        // One unit beyond the near clip plane, so the camera does not clip the picture.
        const Vector3 world = camera->ScreenToWorldPoint(Vector3(position.x, position.y, camera->nearClipPlane + 1.0f));
        // orthographicSize is half the view's height: 5 on a 1080 pixel high screen gives 10 /
        // 1080, about 0.0093 units per pixel. Other cameras use a fixed 0.01.
        const float unitsPerPixel =
            camera->orthographic && Screen::Height() > 0 ? 2.0f * camera->orthographicSize / Screen::Height() : 0.01f;
        t->SetPosition(world);
        // The sprite is drawn at its own size in units; scale it to the wanted pixel size.
        const float spriteUnits =
            IdleSpritePixelHeight() > 0.0f ? IdleSpritePixelHeight() / IdleSpritePixelsPerUnit() : 1.0f;
        // At 0.01 units per pixel, a wanted height of 128 pixels is 1.28 units; a sprite 256
        // pixels high at 100 per unit is 2.56 units, so the scale is 0.5.
        const float s = px.y * unitsPerPixel / spriteUnits;
        t->SetLocalScale(Vector3(s * (px.y > 0.0f ? px.x / px.y : 1.0f), s, 1.0f));
    } else {
        // Without a camera one unit is one pixel, so position and size go in unconverted.
        t->SetPosition(Vector3(position.x, position.y, 0.0f));
        t->SetLocalScale(Vector3(px.x, px.y, 1.0f));
    }
    // Reached only once the object is placed; with no object the flag stays set.
    dirty = false;
}

void TouchSprite::RegisterType(TypeRegistry& registry) {
    registry.Enum<TouchUnitType>("TouchUnitType", TOUCH_UNIT_TYPE_NAMES);
    registry.Register<TouchSprite>("TouchSprite")
        .Field("idleSprite", &TouchSprite::idleSprite)
        .Field("busySprite", &TouchSprite::busySprite)
        .Field("idleColor", &TouchSprite::idleColor)
        .Field("busyColor", &TouchSprite::busyColor)
        .Field("size", &TouchSprite::size)
        .Field("sizeUnitType", &TouchSprite::sizeUnitType);
}

}  // namespace engine
