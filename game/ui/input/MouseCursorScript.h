#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/rendering/frame/Camera.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class PlayerInteraction;

// The level's 3D cursor icons (arrow, hand over something to pick up, placement and safe-spot icons). The game
// runs as on a touch device, so the icons are never shown: each frame it still follows the mouse into the scene
// and reads the creature's highlight and placement state, and keeps all four hidden. Three independent reasons
// switch the cursor off (then the frame's step does nothing at all).
class MouseCursorScript : public Script {
public:
    bool CursorEnabled() const {
        return !cursorDisabledByMenu && !cursorDisabledByOnScreenButtons && !cursorDisabledByWin;
    }
    bool CursorDisabledByMenu() const { return cursorDisabledByMenu; }
    void SetCursorDisabledByMenu(bool value) { SetFlag(cursorDisabledByMenu, value); }
    bool CursorDisabledByOnScreenButtons() const { return cursorDisabledByOnScreenButtons; }
    void SetCursorDisabledByOnScreenButtons(bool value) { SetFlag(cursorDisabledByOnScreenButtons, value); }
    bool CursorDisabledByWin() const { return cursorDisabledByWin; }
    void SetCursorDisabledByWin(bool value) { SetFlag(cursorDisabledByWin, value); }

    bool IsTouchDevice() const { return isTouchDevice; }
    bool CanPickObject() const { return canPickObject; }
    bool CanPlaceObject() const { return canPlaceObject; }
    engine::Vector3 Point() const { return point; }

    // Scene data.
    bool disableArrow = true;
    int mask = -1;
    engine::Ref<engine::GameObject> cursorTemplate;
    engine::Ref<engine::GameObject> handTemplate;
    engine::Ref<engine::GameObject> placeTemplate;
    engine::Ref<engine::GameObject> safeTemplate;
    engine::Ref<engine::GameObject> cursor;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> safe;
    engine::Ref<engine::GameObject> place;

    void Start() override;
    void Update() override;

private:
    void SetFlag(bool& flag, bool value);
    void HideAll();

    bool isTouchDevice = false;
    bool cursorDisabledByMenu = false;
    bool cursorDisabledByOnScreenButtons = false;
    bool cursorDisabledByWin = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Behaviour> playerInteraction;
    engine::Ref<engine::Camera> camera1;
    engine::Ray mouseRay;
    engine::Vector3 point;
    engine::Vector3 pointNormal;
    bool canPickObject = false;
    bool canPlaceObject = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
