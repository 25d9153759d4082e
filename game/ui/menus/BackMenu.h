#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/canvas/Image.h"

namespace engine {
class TypeRegistry;
}

// The back button of the world and level selections: a picture that fades in and out and runs the "back" of
// whichever screen is in front. That screen hands over its way back each time it opens.
class BackMenu : public engine::Behaviour {
public:
    float fadeTime = 1.0f;
    float fadeSpeed = 1.0f;
    float currentAlpha = 0.0f;
    float targetAlpha = 0.0f;
    bool isFading = false;
    engine::Ref<engine::Image> cachedImage;

    // The screen's way back. It answers whether the screen really started leaving: a screen that refuses (it is
    // still fading) keeps the button live, so the click can be made again.
    using Action = std::function<bool()>;
    const Action& GetBackAction() const { return backAction; }
    void SetBackAction(Action action) { backAction = std::move(action); }

    void Awake() override;
    void Update() override;

    // Shows the button (televisions have no pointer, so there it stays hidden) and fades it to opaque.
    void FadeIn();
    void FadeOutEvent();
    // The button's click: runs the way back once; it is given up only when the screen accepted it.
    void BackActionEvent();

private:
    Action backAction;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
