/*
 * Draws the key column from two sources: the key total taken once in Start and the number of keys
 * still left, read anew at each draw. The key set's event only starts the animation through Spawn;
 * OnGUI works out which icons are full, empty or growing, and ends the animation itself.
 */
#include "game/ui/hud/KeyGUI.h"

#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/level/mechanisms/Key.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace {
using KeyHandler = engine::Delegate<engine::Object*, const KeyPickupEventArgs&>;
}

void KeyGUI::Start() {
    // The keys left at this moment become the total, so the level's keys must exist before Start
    // runs.
    keyCount = Key::KeysLeft();
    internalKeyRectangles.assign(static_cast<size_t>(keyCount), engine::Rect());
    spawning = false;
    Key::KeyCountChanged.Subscribe(KeyHandler(this, &KeyGUI::KeyCountChanged));
    subscribed = true;
    ComputeRectangles();
}

void KeyGUI::OnDestroy() {
    // The key set's event is static: a counter of a scene that is gone must not stay in it.
    if (subscribed) Key::KeyCountChanged.Unsubscribe(KeyHandler(this, &KeyGUI::KeyCountChanged));
}

void KeyGUI::KeyCountChanged(engine::Object*, const KeyPickupEventArgs&) { Spawn(); }

void KeyGUI::Spawn() {
    // A key collected during a running animation does not restart it; OnGUI then shows the newer
    // icon growing for the time that remains.
    if (spawning) return;
    spawnStart = engine::Time::Now();
    spawning = true;
}

void KeyGUI::ComputeRectangles() {
    const engine::Rect& r =
        GUIScaleUtility::Aspect == SupportedAspect::A4x3 ? keyGraphicsRectangle4X3 : keyGraphicsRectangle16X10;
    // With top 6, height 5 and margin 1 the icons start at 6, 12 and 18 percent.
    for (int i = 0; i < keyCount; ++i)
        internalKeyRectangles[static_cast<size_t>(i)] = GUIScaleUtility::GetRectFromPercentage(
            r.x, r.y + (r.height + marginY) * static_cast<float>(i), r.width, r.height);
}

engine::Rect KeyGUI::GetScaledRectangle(int i, float scale) const {
    const engine::Rect& r = internalKeyRectangles[static_cast<size_t>(i)];
    return engine::Rect(r.x, r.y, r.width * scale, r.height * scale);
}

void KeyGUI::OnGUI() {
    if (keyCount <= 0) return;
    GUIScaleUtility::Update();
    ComputeRectangles();
    engine::Texture2D* picture = keyTexture.Get();
    const int left = Key::KeysLeft();
    // Keys made after the first frame are not counted; the counter never draws outside its icons.
    const int collected = engine::Mathf::Clamp(keyCount - left, 0, keyCount);
    // The newest key is left to the animation. With 5 keys and 3 left, collected is 2: while
    // spawning, icon 0 is full, icon 1 grows and icons 2 to 4 are empty.
    const int full = collected - (spawning ? 1 : 0);
    for (int i = 0; i < full; ++i)
        engine::GUI::DrawTextureWithTexCoords(internalKeyRectangles[static_cast<size_t>(i)], picture, fullKeyRectangle);
    for (int i = collected; i < keyCount; ++i)
        engine::GUI::DrawTextureWithTexCoords(internalKeyRectangles[static_cast<size_t>(i)], picture,
                                              emptyKeyRectangle);

    if (!spawning) return;
    // A quarter of the way through, p is 0.25 and a spawnScale of 3 gives size 2.5. A spawnTime of
    // 0 ends the animation at its first draw.
    const float p = spawnTime > 0.0f ? engine::Mathf::Clamp01((engine::Time::Now() - spawnStart) / spawnTime) : 1.0f;
    if (collected > 0) {
        engine::Color c = engine::GUI::Color();
        c.a = p;
        engine::GUI::SetColor(c);
        engine::GUI::DrawTextureWithTexCoords(
            GetScaledRectangle(collected - 1, engine::Mathf::Lerp(spawnScale, 1.0f, p)), picture, fullKeyRectangle);
    }
    // Cleared after the icon was drawn at full size; the next draw includes it among the full
    // ones, so it never drops out.
    if (p >= 1.0f) spawning = false;
}

void KeyGUI::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<KeyGUI, Behaviour>("KeyGUI")
        .Field("keyTexture", &KeyGUI::keyTexture)
        .Field("keyGraphicsRectangle16X10", &KeyGUI::keyGraphicsRectangle16X10)
        .Field("keyGraphicsRectangle4X3", &KeyGUI::keyGraphicsRectangle4X3)
        .Field("marginY", &KeyGUI::marginY)
        .Field("spawnTime", &KeyGUI::spawnTime)
        .Field("spawnScale", &KeyGUI::spawnScale)
        .Method("Spawn", &KeyGUI::Spawn);
}
