/*
 * Casts a ray from the main camera through the mouse position each frame, keeps the point and
 * normal of what it hits, copies two states from the player's interaction component and switches
 * the icons' renderers off. Start looks up the camera and the player that Update relies on. The
 * three disabling setters go through SetFlag; while one of their flags is set, Update returns at
 * once and the last results stay as they were.
 */
#include "game/ui/input/MouseCursorScript.h"

#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Renderer.h"
#include "game/characters/creature/PlayerInteraction.h"

void MouseCursorScript::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    // Read before the write, because flag refers to one of the members that CursorEnabled tests.
    // If the menu has already switched the cursor off, setting the win flag finds wasEnabled false
    // and has nothing to hide.
    const bool wasEnabled = CursorEnabled();
    flag = value;
    // Switched off just now: the icons go at once.
    if (value && wasEnabled) HideAll();
}

void MouseCursorScript::HideAll() {
    for (const auto* icon : {&cursor, &hand, &safe, &place})
        if (engine::GameObject* go = icon->Get())
            if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void MouseCursorScript::Start() {
    camera1 = engine::Camera::Main();
    isTouchDevice = true;
    player = engine::GameObject::FindWithTag("Player");
    if (player) playerInteraction = player->GetComponent<PlayerInteraction>();
    if (!playerInteraction)
        engine::Logger::Error("MouseCursorScript needs the object tagged \"Player\" with its PlayerInteraction.");
}

void MouseCursorScript::Update() {
    if (!CursorEnabled()) return;
    if (engine::Camera* camera = camera1.Get()) {
        mouseRay = camera->ScreenPointToRay(engine::Input::MousePosition());
        engine::RaycastHit hit;
        // A ray that hits nothing leaves point and pointNormal at the previous hit, so Point may
        // return an older place.
        if (engine::Physics::Raycast(mouseRay, hit, std::numeric_limits<float>::infinity(), mask)) {
            point = hit.point;
            pointNormal = hit.normal;
        }
    }
    // The reference is held as a Behaviour, so the cast brings back the type with the two fields.
    // It gives null when Start found no component, and both states then read false.
    auto* interaction = dynamic_cast<PlayerInteraction*>(playerInteraction.Get());
    canPickObject = interaction && interaction->objectHighlighted;
    canPlaceObject = interaction && interaction->mousePlacedOK;
    HideAll();
    // On a touch device no icon is shown, moved or made.
    if (isTouchDevice) return;
}

void MouseCursorScript::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MouseCursorScript, Script>("MouseCursorScript")
        .Field("disableArrow", &MouseCursorScript::disableArrow)
        .Field("mask", &MouseCursorScript::mask)
        .Field("cursorTemplate", &MouseCursorScript::cursorTemplate)
        .Field("handTemplate", &MouseCursorScript::handTemplate)
        .Field("placeTemplate", &MouseCursorScript::placeTemplate)
        .Field("safeTemplate", &MouseCursorScript::safeTemplate)
        .Field("cursor", &MouseCursorScript::cursor)
        .Field("hand", &MouseCursorScript::hand)
        .Field("safe", &MouseCursorScript::safe)
        .Field("place", &MouseCursorScript::place)
        .Method("SetCursorDisabledByMenu", &MouseCursorScript::SetCursorDisabledByMenu)
        .Method("SetCursorDisabledByOnScreenButtons", &MouseCursorScript::SetCursorDisabledByOnScreenButtons)
        .Method("SetCursorDisabledByWin", &MouseCursorScript::SetCursorDisabledByWin);
}
