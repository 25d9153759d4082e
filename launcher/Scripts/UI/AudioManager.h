#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/registry/EnumNames.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class AudioSourceVolumeInterpolatee;
class Interpolator;

// The launcher's own sound, apart from the game's sound switch: the home game's music, faded in and out by an
// interpolator, and a short interface sound for each highlight and click of the launcher's navigation, on a source
// of their own, both at the volumes the host game hands over. Both sources fall silent while the application
// lacks the focus.
class AudioManager final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scroll is never played.
    enum class SoundType : int {
        ExitLauncher = 0,
        NewsHighlight = 1,
        NewsSelect = 2,
        GameHighlight = 3,
        GameSelect = 4,
        Scroll = 5,
    };
    static constexpr engine::EnumName<SoundType> SOUND_TYPE_NAMES[] = {
        {SoundType::ExitLauncher, "ExitLauncher"}, {SoundType::NewsHighlight, "NewsHighlight"},
        {SoundType::NewsSelect, "NewsSelect"},     {SoundType::GameHighlight, "GameHighlight"},
        {SoundType::GameSelect, "GameSelect"},     {SoundType::Scroll, "Scroll"}};

    // One row of the sound table (scene data): the clips a kind of sound draws from.
    struct AudioAsset {
        std::vector<engine::Ref<engine::AudioClip>> _clips;
        SoundType _type = SoundType::ExitLauncher;

        const std::vector<engine::Ref<engine::AudioClip>>& Clips() const { return _clips; }
        SoundType Type() const { return _type; }
        static void RegisterType(engine::TypeRegistry& registry);
    };

    // What a navigation event is about, as far as its sound goes: a slot presenting a game, a slot presenting a
    // news item, the object that leaves the launcher, or anything else (an empty slot, a side button).
    enum class Target : int { Other = 0, GameSlot = 1, NewsSlot = 2, StartItem = 3 };
    // The sound of a highlight: the game highlight on a game's slot, the news highlight on everything else.
    static SoundType HighlightSound(Target target);
    // The sound of a click: a game's or a news item's select on their slots, the exit on the start item, none
    // elsewhere.
    static std::optional<SoundType> ClickSound(Target target);

    // Scene data.
    engine::Ref<engine::AudioSource> _sfx;
    engine::Ref<engine::AudioSource> _music;
    engine::Ref<AudioSourceVolumeInterpolatee> _musicInterpolatee;
    engine::Ref<Interpolator> _musicInterpolator;
    // A kind listed twice plays the first row's clips.
    std::vector<AudioAsset> _assets;

    // Tells the manager what a navigation object is; the launcher screen sets it, since its slots and start item
    // are its own. Without it every object counts as Other.
    std::function<Target(engine::GameObject*)> classifyTarget;

    void Initialize(AudioVolumes volumes);
    // Silent until PlayMusic(true): looping, volume 0, no start of its own.
    void SetMusic(engine::AudioClip* clip);
    // Fades the music in or out; at once without music.
    engine::Task<void> PlayMusic(bool state);
    // The first row of the kind: one of its clips, each equally likely; silence without a row or clips.
    void Play(SoundType type);
    void Play(const std::vector<engine::Ref<engine::AudioClip>>& clips);
    // An interface sound, replacing the one that sounds.
    void Play(engine::AudioClip* clip);

    // The navigation model's events (the launcher screen connects them): a highlight and a click sound, a
    // selection none.
    void OnHighlightChanged(engine::GameObject* target);
    void OnWasClicked(engine::GameObject* target);
    void OnSelectionChanged(engine::GameObject* target);

    void OnApplicationFocus(bool focused) override;

private:
    Target Classify(engine::GameObject* target) const;
};

}  // namespace Corvane::Launcher
