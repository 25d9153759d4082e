#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/mixer/AudioMixerGroup.h"
#include "engine/mixer/AudioMixerSnapshot.h"

namespace engine {

class TypeRegistry;

// A group as data: its name, the group it belongs to (empty for the master group) and its volume in decibels.
struct AudioMixerGroupData {
    std::string name;
    std::string parent;
    float volume = 0.0f;
    static void RegisterType(TypeRegistry& registry);
};

// A value code reads and writes by name: a group's volume (`group` set) or a value of its own (`defaultValue`).
struct AudioMixerExposedParameter {
    std::string name;
    std::string group;
    float defaultValue = 0.0f;
    static void RegisterType(TypeRegistry& registry);
};

// One value of a snapshot: `parameter` names a group (its volume) or an exposed parameter.
struct AudioMixerSnapshotValue {
    std::string parameter;
    float value = 0.0f;
    static void RegisterType(TypeRegistry& registry);
};

// A snapshot as data; the values it leaves out are the mixer's defaults.
struct AudioMixerSnapshotData {
    std::string name;
    std::vector<AudioMixerSnapshotValue> values;
    static void RegisterType(TypeRegistry& registry);
};

// A mixing graph as data ("type: AudioMixer" under the resources): a tree of groups that sources play through,
// parameters exposed by name, and snapshots of all its values. The mixer starts at its first snapshot. A move to a
// weighted blend of snapshots runs on the audio clock (AudioSettings::DspTime): each value goes in a straight line
// from where it stood to the blend's weighted mean over the move's time. A parameter set by code (SetFloat) holds
// its value, whatever the snapshots do, until ClearFloat.
class AudioMixer : public Object {
public:
    std::vector<AudioMixerGroupData> groups;
    std::vector<AudioMixerExposedParameter> exposedParameters;
    std::vector<AudioMixerSnapshotData> snapshots;

    AudioMixer();
    ~AudioMixer() override;

    // Makes the groups and snapshots from the data and puts the mixer at its first snapshot; logs what does not fit
    // (a group under a missing group, a loop of groups, a snapshot value naming nothing). Runs after loading; call
    // it again after changing the data by code.
    void Prepare();

    // The master group (the first group without a parent), or null for a mixer without groups.
    AudioMixerGroup* MasterGroup() const;
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // The groups whose path from the master ("Master/Music/Drums") ends in `subPath`, in data order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groupObjects_; }
    // The index of the group a group belongs to; -1 for the master group.
    int ParentOf(int groupIndex) const;
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerSnapshot>>& Snapshots() const { return snapshotObjects_; }

    // An exposed parameter's value now; false for a name that is not exposed.
    bool GetFloat(std::string_view name, float& value) const;
    // Holds an exposed parameter at a value; false for a name that is not exposed or a value that is not finite.
    bool SetFloat(std::string_view name, float value);
    // Gives an exposed parameter back to the snapshots; false for a name that is not exposed.
    bool ClearFloat(std::string_view name);

    // Moves towards the weighted blend of snapshots of this mixer over `timeToReach` seconds (0 or less: at once).
    // Refused with an error line, changing nothing, when the lists differ in length, a snapshot is missing or of
    // another mixer, a weight is negative or not finite, or the weights add up to 0.
    bool TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& targets, const std::vector<float>& weights,
                               float timeToReach);
    // How far the current move has come, 0..1 (1 when there is none, or a move of no length has started).
    float TransitionProgress() const;

    // A group's volume in decibels now.
    float GroupVolume(int groupIndex) const;
    // A group's linear gain times those of the groups above it.
    float GroupGain(int groupIndex) const;

    static void RegisterType(TypeRegistry& registry);

    // Volumes at or below this many decibels are silence.
    static constexpr float SILENCE_DB = -80.0f;

private:
    struct Slot {
        float defaultValue = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        std::optional<float> held;  // set by code
    };
    int SlotOf(std::string_view parameter) const;
    int ExposedSlot(std::string_view name) const;
    float Value(int slot) const;
    float SnapshotDrivenValue(int slot) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groupObjects_;
    std::vector<int> parents_;  // per group, the parent's index or -1
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshotObjects_;
    std::vector<std::vector<float>> snapshotValues_;  // per snapshot, a value per slot
    std::vector<Slot> slots_;                         // the groups' volumes, then the exposed values of their own
    std::vector<int> exposedSlots_;                   // per exposed parameter, its slot
    double transitionStart_ = 0.0;
    double transitionDuration_ = 0.0;
};

}  // namespace engine
