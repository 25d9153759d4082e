#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

class KeyPickupEventArgs;

// The key counter of HARD levels: a column of icons, one per key of the level, empty until collected. The key
// just collected grows in from three times its size while it fades in.
class KeyGUI : public engine::Behaviour {
public:
    // Lower half: the collected key; upper half: the empty slot.
    engine::Ref<engine::Texture2D> keyTexture;
    // Left, top, width, height of the first icon in percent of the virtual screen.
    engine::Rect keyGraphicsRectangle16X10 = engine::Rect(6, 6, 5, 5);
    engine::Rect keyGraphicsRectangle4X3 = engine::Rect(6, 6, 5, 5);
    float marginY = 1.0f;
    float spawnTime = 1.0f;
    float spawnScale = 3.0f;
    engine::Rect emptyKeyRectangle = engine::Rect(0, 0.5f, 1, 0.5f);
    engine::Rect fullKeyRectangle = engine::Rect(0, 0, 1, 0.5f);

    // Starts the collect animation unless one runs.
    void Spawn();
    // Icon i with its left and top kept and its size times `scale`.
    engine::Rect GetScaledRectangle(int i, float scale) const;

    int KeyCount() const { return keyCount; }
    bool Spawning() const { return spawning; }
    const std::vector<engine::Rect>& Rectangles() const { return internalKeyRectangles; }

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void KeyCountChanged(engine::Object* sender, const KeyPickupEventArgs& args);
    void ComputeRectangles();

    int keyCount = 0;
    std::vector<engine::Rect> internalKeyRectangles;
    bool spawning = false;
    float spawnStart = 0.0f;
    bool subscribed = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
