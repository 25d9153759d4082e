/*
 * Keeps one audio manager that moves the game's mixers between snapshots. Initialize builds a
 * ControlledAudioMixer for each usable entry of a collection resource, and Update takes the audio
 * clock once a frame before it updates them, so all mixers work with the same time. The static
 * snapshot calls fetch the manager, creating it if need be, find the mixer the snapshot belongs to
 * and pass the request on. Saving and loading state walk the same list of mixers in its order.
 */
#include "scene-components/audio/AudioManager.h"

#include <string>

#include "core/managers/ManagerRoot.h"
#include "core/utility/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/AudioMixerSnapshot.h"
#include "engine/mixer/AudioSettings.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "scene-components/audio/AudioMixerInfo.h"
#include "scene-components/identifiable/Identifier.h"
#include "scene-components/identifiable/ManagerInstance.h"

namespace CorvaneCore::LegacyManagers {

using Identifiable::AudioMixerInfo;
using Identifiable::AudioMixerInfoCollection;
using Identifiable::ControlledAudioMixer;

// Shared by EnsureExistence and Start, so a manager made on demand and one that starts in a scene
// are settled through the same reference.
engine::Ref<AudioManager> AudioManager::instance;

AudioManager* AudioManager::Instance() {
    EnsureExistence();
    return instance.Get();
}

void AudioManager::EnsureExistence() {
    ManagerInstance<AudioManager>::Ensure(instance, OBJECT_NAME, [](AudioManager* manager) { manager->Initialize(); });
}

// The time taken at the last Update, or at Initialize before the first one, not the clock at the
// moment of the call. Asking for it can create the manager.
double AudioManager::FrameDspTime() { return Instance()->frameDspTime_; }

int16_t AudioManager::Identifier() const { return static_cast<int16_t>(Identifiable::Identifier::AudioManager); }

// An entry is controlled only when its mixer, every snapshot it names and its default index are there; anything
// else is logged and left out, so the other mixers are still controlled.
static bool UsableEntry(const AudioMixerInfo& info, size_t index, std::vector<engine::AudioMixerSnapshot*>& snapshots) {
    // Prefix for the messages below. The index counts from 0, so the collection's second entry is
    // reported as "entry 1".
    const std::string where = std::string(AudioManager::AUDIO_MIXER_INFO_COLLECTION_RESOURCES_PATH) + ", entry " +
                              std::to_string(index) + ": ";
    if (!info.audioMixer) {
        engine::Logger::Error(where + "no mixer; left out");
        return false;
    }
    for (const std::string& name : info.snapshots) {
        engine::AudioMixerSnapshot* snapshot = info.audioMixer->FindSnapshot(name);
        if (!snapshot) {
            engine::Logger::Error(where + "mixer '" + info.audioMixer->name + "' has no snapshot '" + name +
                                  "'; left out");
            return false;
        }
        // Kept in the order of the names, because defaultSnapshotIndex counts in this list. When a
        // later name fails, the list stays half filled and the caller drops it.
        snapshots.push_back(snapshot);
    }
    // With 3 snapshots the indices 0 to 2 pass, while -1 and 3 are refused. An entry that names no
    // snapshots is refused whatever its index. The size is cast to int so that a negative index is
    // not compared as a huge unsigned number.
    if (info.defaultSnapshotIndex < 0 || info.defaultSnapshotIndex >= static_cast<int>(snapshots.size())) {
        engine::Logger::Error(where + "default snapshot index " + std::to_string(info.defaultSnapshotIndex) +
                              " is not one of its " + std::to_string(snapshots.size()) + " snapshots; left out");
        return false;
    }
    return true;
}

void AudioManager::Initialize() {
    // EnsureExistence and Start can both lead here for the same manager; a second run would
    // rebuild the mixers and lose their current state.
    if (initialized_) return;
    initialized_ = true;
    // Taken before the mixers are built, so their clock callback has a real time to return even
    // before the first Update.
    frameDspTime_ = engine::AudioSettings::DspTime();
    controlledAudioMixers_.clear();
    // Without the collection the manager still comes up, only with no mixers; snapshot requests
    // are then logged and have no effect.
    if (auto* collection =
            engine::Resources::Load<AudioMixerInfoCollection>(AUDIO_MIXER_INFO_COLLECTION_RESOURCES_PATH)) {
        for (size_t i = 0; i < collection->audioMixers.size(); ++i) {
            const AudioMixerInfo& info = collection->audioMixers[i];
            // A new list for each entry, so what a refused entry left behind does not reach the
            // next one.
            std::vector<engine::AudioMixerSnapshot*> snapshots;
            if (!UsableEntry(info, i, snapshots)) continue;
            // The callback holds a plain pointer to this manager, which is sound because the
            // manager owns the mixers. Holding them by unique_ptr also keeps their addresses fixed
            // as the vector grows, so the pointers returned by lookups stay valid.
            controlledAudioMixers_.push_back(std::make_unique<ControlledAudioMixer>(
                info.audioMixer.Get(), std::move(snapshots), info.defaultSnapshotIndex, info.parameters,
                [this] { return frameDspTime_; }));
        }
    }
    ManagerRoot::Add(GetTransform(), ManagerRoot::PersistentRoot());
}

void AudioManager::Start() {
    ManagerInstance<AudioManager>::Start(instance, this, MULTIPLE_MANAGERS_WARNING,
                                         [](AudioManager* manager) { manager->Initialize(); });
}

void AudioManager::Update() {
    // The clock goes first; the other way round the mixers would work with the previous frame's
    // time.
    frameDspTime_ = engine::AudioSettings::DspTime();
    for (const auto& mixer : controlledAudioMixers_) mixer->Update();
}

// Compares mixers by address and returns the first match, so if two entries name the same mixer,
// the earlier one answers. The manager keeps ownership of the result. Null means that no mixer was
// given or that it is not controlled, for instance because its entry was left out.
ControlledAudioMixer* AudioManager::GetControlledAudioMixer(const engine::AudioMixer* audioMixer) const {
    if (!audioMixer) return nullptr;
    for (const auto& mixer : controlledAudioMixers_)
        if (mixer->AudioMixer() == audioMixer) return mixer.get();
    return nullptr;
}

ControlledAudioMixer* AudioManager::ControlledMixerOf(const engine::AudioMixerSnapshot* snapshot) {
    // Tested before Instance(), so a null snapshot does not bring a manager into being.
    if (!snapshot) {
        engine::Logger::Error("Snapshot may not be null");
        return nullptr;
    }
    ControlledAudioMixer* mixer = Instance()->GetControlledAudioMixer(snapshot->Mixer());
    if (!mixer) engine::Logger::Error(Utility::FormatText(MISSING_CONTROLLED_AUDIO_MIXER, {snapshot->name}));
    return mixer;
}

void AudioManager::TransitionTo(const engine::AudioMixerSnapshot* snapshot, float timeToReach) {
    if (ControlledAudioMixer* mixer = ControlledMixerOf(snapshot)) mixer->TransitionTo(snapshot, timeToReach);
}

bool AudioManager::IsInSnapshot(const engine::AudioMixerSnapshot* snapshot) {
    ControlledAudioMixer* mixer = ControlledMixerOf(snapshot);
    // False can mean another snapshot or a mixer that is not controlled; only the second case
    // leaves an error in the log.
    return mixer && mixer->IsInSnapshot(snapshot);
}

float AudioManager::GetTransitionProgressTowards(const engine::AudioMixerSnapshot* snapshot) {
    ControlledAudioMixer* mixer = ControlledMixerOf(snapshot);
    // An uncontrolled mixer reads as no progress, so code that waits for a transition to finish
    // would go on waiting.
    return mixer ? mixer->GetTransitionProgressTowards(snapshot) : 0.0f;
}

void AudioManager::GetState(State::IWriter& writer) const {
    // No count or mixer name is written here, so SetState has to meet the same mixers in the same
    // order. That order is the order of the usable entries in the collection.
    for (const auto& mixer : controlledAudioMixers_) mixer->GetState(writer);
}

void AudioManager::SetState(State::IReader& reader) {
    for (const auto& mixer : controlledAudioMixers_) mixer->SetState(reader);
}

void AudioManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AudioManager, Identifiable::StateBehaviour>("AudioManager");
}

}  // namespace CorvaneCore::LegacyManagers
