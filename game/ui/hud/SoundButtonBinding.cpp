#include "game/ui/hud/SoundButtonBinding.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "game/level/audio/AudioManager.h"
#include "game/ui/hud/ToggleImage.h"

void SoundButtonBinding::Refresh() {
    // Without notification: the toggle's change is bound to the switch itself, which would flip it back.
    if (auto* toggle = GetGameObject()->GetComponent<engine::Toggle>())
        toggle->SetIsOnWithoutNotify(AudioManager::active);
    if (auto* image = GetGameObject()->GetComponent<ToggleImage>()) image->SetOn(AudioManager::active);
}

void SoundButtonBinding::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SoundButtonBinding, Behaviour>("SoundButtonBinding")
        .Method("Refresh", &SoundButtonBinding::Refresh);
}
