#pragma once

namespace engine {
class TypeRegistry;
}

// The game's registrations, one function per area; RegisterGameTypes calls them all.
namespace registration {

// The game flow, settings, localisation, achievements, tutorials and the outside links.
void RegisterCommon(engine::TypeRegistry& r);
void RegisterFlow(engine::TypeRegistry& r);
void RegisterPeriphery(engine::TypeRegistry& r);

// The sleepwalker, the creature, the puzzle hand and the route preview.
void RegisterCharacters(engine::TypeRegistry& r);
void RegisterInteraction(engine::TypeRegistry& r);
void RegisterRoute(engine::TypeRegistry& r);

// The level frame, its objects, the mechanisms and the hazards.
void RegisterLevel(engine::TypeRegistry& r);
void RegisterMechanisms(engine::TypeRegistry& r);
void RegisterHazards(engine::TypeRegistry& r);

// Lights, screen effects, camera views and scenery.
void RegisterScreenEffects(engine::TypeRegistry& r);
void RegisterViewsAndScenery(engine::TypeRegistry& r);

// The interface toolkit's game parts and the input devices' handling.
void RegisterInterface(engine::TypeRegistry& r);
void RegisterUiInput(engine::TypeRegistry& r);

// The menus.
void RegisterMenus(engine::TypeRegistry& r);

// The level HUD, the cutscenes and the credits scene.
void RegisterHud(engine::TypeRegistry& r);
void RegisterCutscenes(engine::TypeRegistry& r);
void RegisterEndScene(engine::TypeRegistry& r);

}  // namespace registration
