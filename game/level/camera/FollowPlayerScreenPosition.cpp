/*
 * Converts screen points to fractions of the screen, and looks up the main camera and the player
 * object once at Start.
 */
#include "game/level/camera/FollowPlayerScreenPosition.h"

#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"

// On a 1920 by 1080 screen the point (960, 270) gives (0.5, 0.25).
engine::Vector2 FollowPlayerScreenPosition::GetPercentageFromVector(const engine::Vector2& point) {
    return {point.x / static_cast<float>(engine::Screen::Width()),
            point.y / static_cast<float>(engine::Screen::Height())};
}

void FollowPlayerScreenPosition::Start() {
    camera1 = engine::Camera::Main();
    player = engine::GameObject::Find(PLAYER);
}

void FollowPlayerScreenPosition::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FollowPlayerScreenPosition, Behaviour>("FollowPlayerScreenPosition");
}
