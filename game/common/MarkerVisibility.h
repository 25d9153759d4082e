#pragma once

namespace engine {
class GameObject;
}

// Switches off every renderer of an object and its children (invisible markers, a creature that has left).
void HideRenderers(engine::GameObject* object);
// Switches every projector of an object's children on or off (the creature's blob shadows).
void SetProjectorsEnabled(engine::GameObject* object, bool enabled);
