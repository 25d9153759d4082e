#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/ui/canvas/Image.h"

namespace engine {
class TypeRegistry;
}

// Shows a sprite chosen by an on/off flag and a state index: onSprites[State] while On, else offSprites[State]
// (the pause button: on = paused; the sound switch).
class ToggleImage : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Sprite>> onSprites;
    std::vector<engine::Ref<engine::Sprite>> offSprites;

    bool On() const { return on; }
    // Always shows the chosen sprite again, so a caller can repaint with the current value.
    void SetOn(bool value);
    int State() const { return state; }
    // Repaints only on a change.
    void SetState(int value);
    void UpdateState();
    void SetSprite(engine::Sprite* sprite);

    int state = 0;
    bool on = true;

private:
    engine::Ref<engine::Image> cachedImage;
    bool awoken = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
