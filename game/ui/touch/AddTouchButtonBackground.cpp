/*
 * Builds one background sprite as a child of the button's sprite object and then copies the
 * button's colour to it each frame. Awake only finds the button; Update waits for its sprite to be
 * created, because the size, layer, material and sorting order are all read from it. A filled
 * backgroundRenderer marks the work as done.
 */
#include "game/ui/touch/AddTouchButtonBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

void AddTouchButtonBackground::Awake() { button = GetGameObject()->GetComponent<engine::TouchButtonControl>(); }

void AddTouchButtonBackground::Update() {
    engine::TouchButtonControl* b = button.Get();
    if (!b) return;
    if (b->button.IsCreated() && !backgroundRenderer) AddBackground();
    if (engine::SpriteRenderer* bg = backgroundRenderer.Get())
        if (engine::SpriteRenderer* front = b->button.Renderer()) bg->color = front->color;
}

void AddTouchButtonBackground::AddBackground() {
    // Without a sprite nothing is built and Update calls this again every frame, so the flag
    // limits the warning to one.
    if (!backgroundSprite) {
        if (!warned)
            engine::Logger::Warning("AddTouchButtonBackground on '" + GetGameObject()->name +
                                    "' has no background sprite.");
        warned = true;
        return;
    }
    engine::TouchSprite& front = button->button;
    // Pixels divided by pixels per unit give heights in units that can be compared. A front of 128
    // pixels and a background of 256, both at 100 per unit, are 1.28 and 2.56 high, so the scale
    // is 0.5.
    const float frontHeight = front.IdleSpritePixelHeight() / front.IdleSpritePixelsPerUnit();
    const float backHeight = backgroundSprite->PixelRect().height / backgroundSprite->pixelsPerUnit;
    // Without heights to compare the background keeps its own size.
    const float scale = frontHeight > 0.0f && backHeight > 0.0f ? frontHeight / backHeight : 1.0f;

    engine::GameObject* frontObject = front.SpriteObject();
    engine::GameObject* go = engine::GameObject::Create("Background");
    go->GetTransform()->SetParent(frontObject->GetTransform(), false);
    go->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    go->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    go->SetLayer(frontObject->Layer());
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = backgroundSprite;
    // One step below the button's own order, so the background is drawn behind it.
    renderer->sortingOrder = front.Renderer()->sortingOrder - 1;
    renderer->SetSharedMaterial(front.Renderer()->SharedMaterial());
    backgroundRenderer = renderer;
}

void AddTouchButtonBackground::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AddTouchButtonBackground, Behaviour>("AddTouchButtonBackground")
        .Field("backgroundSprite", &AddTouchButtonBackground::backgroundSprite);
}
