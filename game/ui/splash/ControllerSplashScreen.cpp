/*
 * Registers the component by name with no fields, so it has no settings.
 */
#include "game/ui/splash/ControllerSplashScreen.h"

#include "engine/registry/TypeBuilder.h"

void ControllerSplashScreen::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControllerSplashScreen, Behaviour>("ControllerSplashScreen");
}
