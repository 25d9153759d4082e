#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
class RawImage;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class AudioManager;
class Interpolator;
class ParticlesController;
class LauncherModel;

// The launcher's landing screen, dressed in the home game's background, logo, colour, particles and music, with the
// localised captions. Its one set-up waits for the root document, the home game and that game's pictures and music;
// every caller shares it. The screen fades in and out through its interpolator (1 shown, 0 hidden).
class LandingUI final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    std::vector<engine::Ref<engine::Image>> _sides;
    engine::Ref<engine::RawImage> _background;
    engine::Ref<engine::RawImage> _logo;
    engine::Ref<Interpolator> _canvasGroup;
    engine::Ref<engine::Text> _startText;
    engine::Ref<engine::Text> _newsTitle;
    engine::Ref<engine::Text> _gamesTitle;
    engine::Ref<ParticlesController> _particles;

    // Only the first call does the work; later ones wait for it and give the same screen.
    engine::Task<LandingUI*> Initialize(std::shared_ptr<LauncherModel> model, AudioManager* audioManager);
    bool IsInitialized() const { return _initTask && _initTask->IsCompleted(); }
    // Fades in (true) or out and starts or stops the music; done when both are.
    engine::Task<void> SetActive(bool active);
    // Hidden at once, music silenced.
    void Dispose();
    bool IsDisposing() const { return _isDisposing; }

    void OnDestroy() override;

private:
    engine::Task<void> SetUp(std::shared_ptr<LauncherModel> model);

    std::optional<engine::TaskCompletionSource<LandingUI*>> _initTask;
    engine::Ref<AudioManager> _audioManager;
    bool _isDisposing = false;
};

}  // namespace Corvane::Launcher
