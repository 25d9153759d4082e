/*
 * Declares a component that swaps an image's sprite when the language changes.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/canvas/Image.h"
#include "game/flow/localisation/LocalizedResource.h"

namespace engine {
class TypeRegistry;
}

// An interface image whose sprite follows the language.
class LocalizeUiImage : public engine::Behaviour {
public:
    // When this is empty, Apply does nothing.
    engine::Ref<engine::Image> TargetImage;
    // Resolved anew in each Apply, so it follows the language current at that moment.
    LocalizedSprite Sprite;

    void Start() override;
    void OnDestroy() override;
    void Apply();
    static void RegisterType(engine::TypeRegistry& registry);
};
