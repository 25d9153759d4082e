#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/meshes/SpriteRenderer.h"
#include "engine/rendering/textures/Sprite.h"

namespace engine {

class TypeRegistry;
class Camera;
class Transform;

// Units of a touch control's offsets and sizes: screen pixels, or percent of the screen's shorter side.
enum class TouchUnitType : int { Pixels = 0, Percent = 1 };
inline constexpr EnumName<TouchUnitType> TOUCH_UNIT_TYPE_NAMES[] = {{TouchUnitType::Pixels, "Pixels"},
                                                                    {TouchUnitType::Percent, "Percent"}};

// One picture of a touch control (a button, a stick's ring or knob): an idle and a busy look, a size, and the
// scene object that shows it once created. Positions are screen pixels with the origin at the bottom left.
class TouchSprite {
public:
    Ref<Sprite> idleSprite;
    Ref<Sprite> busySprite;
    Color idleColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    Color busyColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Vector2 size = Vector2(10.0f, 10.0f);
    TouchUnitType sizeUnitType = TouchUnitType::Percent;

    // Makes the scene object under `parent` (a sprite renderer drawing the idle look).
    void Create(const std::string& name, Transform* parent, int sortOrder);
    // Removes the scene object; Create makes a new one.
    void Delete();
    bool IsCreated() const { return spriteRenderer.Get() != nullptr; }

    // Busy while touched.
    bool State() const { return busy; }
    void SetState(bool state);
    bool Dirty() const { return dirty; }
    void SetDirty(bool value) { dirty = value; }

    Vector2 Position() const { return position; }
    void SetPosition(Vector2 screenPosition);
    Vector2 SizeInPixels() const;
    // The idle sprite's height in pixels and its pixels per unit (0 and 100 without one).
    float IdleSpritePixelHeight() const;
    float IdleSpritePixelsPerUnit() const;
    // Inside the picture's box.
    bool Contains(Vector2 screenPoint) const;

    SpriteRenderer* Renderer() const { return spriteRenderer.Get(); }
    GameObject* SpriteObject() const { return spriteRenderer ? spriteRenderer->GetGameObject() : nullptr; }

    // Puts the scene object where the screen position and size fall for the camera (pixels as units without one).
    void Update(const Camera* camera);

    static float UnitsToPixels(float value, TouchUnitType unit);
    static float PixelsToUnits(float pixels, TouchUnitType unit);

private:
    Ref<SpriteRenderer> spriteRenderer;
    Vector2 position;
    bool busy = false;
    bool dirty = true;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
