/*
 * Turns the mixer's data into group and snapshot objects and a flat table of value slots, then
 * works out values from that table on demand. Slot i is the volume of group i for every group, so
 * a group index doubles as a slot index; exposed values of their own follow. Prepare has to run
 * before the lookups find anything. A move only stores start and end values with a start time and
 * a length, and each read interpolates by the audio clock, so no update call is needed. A held
 * value hides the interpolated one without stopping it.
 */
#include "engine/mixer/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/mixer/AudioSettings.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

AudioMixer::AudioMixer() = default;

// The groups and snapshots are destroyed with the mixer, so pointers handed out must not outlive
// it.
AudioMixer::~AudioMixer() = default;

// The order matters: parents need all group objects, exposed parameters need the groups' slots,
// and snapshots need the finished slot table. Running it again destroys the old group and snapshot
// objects, so pointers to them go stale, and drops the values held by SetFloat.
void AudioMixer::Prepare() {
    groupObjects_.clear();
    parents_.clear();
    snapshotObjects_.clear();
    snapshotValues_.clear();
    slots_.clear();
    exposedSlots_.clear();
    const std::string where = "Audio mixer '" + name + "': ";

    for (size_t i = 0; i < groups.size(); ++i) {
        auto group = std::make_unique<AudioMixerGroup>();
        group->name = groups[i].name;
        group->mixer_ = this;
        group->index_ = static_cast<int>(i);
        groupObjects_.push_back(std::move(group));
        Slot slot;
        // A volume that is not finite becomes 0 dB, a gain of 1.
        slot.defaultValue = std::isfinite(groups[i].volume) ? groups[i].volume : 0.0f;
        slots_.push_back(slot);
    }
    // Stays -1 when every group names a parent.
    int master = -1;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].parent.empty()) {
            master = static_cast<int>(i);
            break;
        }
    parents_.assign(groups.size(), -1);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].parent.empty()) {
            if (static_cast<int>(i) != master)
                Logger::Error(where + "group '" + groups[i].name + "' has no parent; it goes under the master group.");
            parents_[i] = static_cast<int>(i) == master ? -1 : master;
            continue;
        }
        // With duplicate names the first group in data order is found. A group naming itself
        // passes here and is caught as a loop below.
        const AudioMixerGroup* parent = FindGroup(groups[i].parent);
        if (!parent) {
            Logger::Error(where + "group '" + groups[i].name + "' belongs to the missing group '" + groups[i].parent +
                          "'; it goes under the master group.");
            parents_[i] = master;
        } else {
            parents_[i] = parent->Index();
        }
    }
    // A loop of groups would never reach the master: its groups go under the master.
    for (size_t i = 0; i < groups.size(); ++i) {
        int at = static_cast<int>(i);
        // Without a loop, n groups lead to -1 in at most n hops. This allows n + 1, so ending on a
        // group means the walk is caught in a loop.
        for (size_t steps = 0; at >= 0 && steps <= groups.size(); ++steps) at = parents_[static_cast<size_t>(at)];
        if (at >= 0) {
            Logger::Error(where + "group '" + groups[i].name +
                          "' is its own ancestor; it goes under the master group.");
            // Repaired at once, so later walks see the new link. With A under B and B under A, A
            // moves under the master, and B, still under A, then passes. If there is no master, A
            // gets -1 and becomes the root itself.
            parents_[i] = static_cast<int>(i) == master ? -1 : master;
        }
    }

    for (const AudioMixerExposedParameter& p : exposedParameters) {
        int slot = -1;
        if (!p.group.empty()) {
            if (const AudioMixerGroup* g = FindGroup(p.group)) slot = g->Index();
            else Logger::Error(where + "parameter '" + p.name + "' drives the missing group '" + p.group + "'.");
        }
        // A parameter that drives a group shares that group's slot, so setting it sets the group's
        // volume. Otherwise it gets a new slot at the end: with 3 groups, the first such parameter
        // takes slot 3.
        if (slot < 0) {
            Slot own;
            own.defaultValue = std::isfinite(p.defaultValue) ? p.defaultValue : 0.0f;
            slot = static_cast<int>(slots_.size());
            slots_.push_back(own);
        }
        // Pushed for every parameter, even after an error, to keep this list in step with
        // exposedParameters.
        exposedSlots_.push_back(slot);
    }

    for (size_t i = 0; i < snapshots.size(); ++i) {
        auto snapshot = std::make_unique<AudioMixerSnapshot>();
        snapshot->name = snapshots[i].name;
        snapshot->mixer_ = this;
        snapshot->index_ = static_cast<int>(i);
        snapshotObjects_.push_back(std::move(snapshot));
        std::vector<float> values;
        // Starting from the defaults gives each snapshot a value for every slot, which the blend
        // in TransitionToSnapshots relies on. If a snapshot sets a slot twice, the last finite
        // value wins.
        for (const Slot& s : slots_) values.push_back(s.defaultValue);
        for (const AudioMixerSnapshotValue& v : snapshots[i].values) {
            const int slot = SlotOf(v.parameter);
            if (slot < 0)
                Logger::Error(where + "snapshot '" + snapshots[i].name + "' sets '" + v.parameter +
                              "', which is neither a group nor a parameter.");
            else if (std::isfinite(v.value)) values[static_cast<size_t>(slot)] = v.value;
        }
        snapshotValues_.push_back(std::move(values));
    }
    for (size_t s = 0; s < slots_.size(); ++s) {
        const float start = snapshotValues_.empty() ? slots_[s].defaultValue : snapshotValues_[0][s];
        // Equal ends make the value independent of progress, so the mixer rests at its first
        // snapshot, or at the defaults if it has none.
        slots_[s].from = start;
        slots_[s].to = start;
    }
    transitionStart_ = AudioSettings::DspTime();
    transitionDuration_ = 0.0;
}

// An index out of range also gives -1, the same answer as for a root group.
int AudioMixer::ParentOf(int groupIndex) const {
    return groupIndex >= 0 && static_cast<size_t>(groupIndex) < parents_.size()
               ? parents_[static_cast<size_t>(groupIndex)]
               : -1;
}

AudioMixerGroup* AudioMixer::MasterGroup() const {
    for (size_t i = 0; i < parents_.size(); ++i)
        if (parents_[i] < 0) return groupObjects_[i].get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& g : groupObjects_)
        if (g->name == groupName) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (size_t i = 0; i < groupObjects_.size(); ++i) {
        std::string path = groupObjects_[i]->name;
        // Climbs to the root, putting each name in front. It ends only because Prepare has broken
        // the loops.
        for (int at = parents_[i]; at >= 0; at = parents_[static_cast<size_t>(at)])
            path = groupObjects_[static_cast<size_t>(at)]->name + "/" + path;
        // A partial match must begin right after a '/': "Music/Drums" and "Drums" match
        // "Master/Music/Drums", "rums" does not. An empty subPath matches every group.
        if (subPath.empty() || path == subPath ||
            (path.size() > subPath.size() && path.compare(path.size() - subPath.size(), subPath.size(), subPath) == 0 &&
             path[path.size() - subPath.size() - 1] == '/'))
            out.push_back(groupObjects_[i].get());
    }
    return out;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const auto& s : snapshotObjects_)
        if (s->name == snapshotName) return s.get();
    return nullptr;
}

int AudioMixer::SlotOf(std::string_view parameter) const {
    // Exposed names come first, so a parameter that shares its name with a group hides that group
    // from snapshot values.
    if (const int exposed = ExposedSlot(parameter); exposed >= 0) return exposed;
    if (const AudioMixerGroup* g = FindGroup(parameter)) return g->Index();
    return -1;
}

int AudioMixer::ExposedSlot(std::string_view parameterName) const {
    // exposedParameters is public and can grow after Prepare; the second bound leaves entries
    // without a slot unfound.
    for (size_t i = 0; i < exposedParameters.size() && i < exposedSlots_.size(); ++i)
        if (exposedParameters[i].name == parameterName) return exposedSlots_[i];
    return -1;
}

float AudioMixer::TransitionProgress() const {
    const double now = AudioSettings::DspTime();
    // Tested before the length, so even a move of no length reads 0 while the clock is behind its
    // start.
    if (now < transitionStart_) return 0.0f;
    if (transitionDuration_ <= 0.0) return 1.0f;
    // A 4 second move started at 10 reads 0.25 at 11.
    return static_cast<float>(std::clamp((now - transitionStart_) / transitionDuration_, 0.0, 1.0));
}

// Ignores any held value. Group volumes are interpolated in decibels, not in linear gain: from -20
// to 0 at progress 0.25 gives -15.
float AudioMixer::SnapshotDrivenValue(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    const float t = TransitionProgress();
    // At the end the value is the target exactly, not a sum that may miss it by a rounding.
    return t >= 1.0f ? s.to : s.from + (s.to - s.from) * t;
}

float AudioMixer::Value(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    return s.held ? *s.held : SnapshotDrivenValue(slot);
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& value) const {
    const int slot = ExposedSlot(parameterName);
    if (slot < 0) return false;
    value = Value(slot);
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameterName, float value) {
    const int slot = ExposedSlot(parameterName);
    if (slot < 0 || !std::isfinite(value)) return false;
    // Replaces only the value read; from and to stay as they are, so moves go on underneath.
    slots_[static_cast<size_t>(slot)].held = value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameterName) {
    const int slot = ExposedSlot(parameterName);
    if (slot < 0) return false;
    // The value jumps to wherever the snapshots' move stands now, with no fade from the held
    // value.
    slots_[static_cast<size_t>(slot)].held.reset();
    return true;
}

// Every check comes before the first write to a slot, so a refused call leaves a running move
// untouched.
bool AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& targets,
                                       const std::vector<float>& weights, float timeToReach) {
    const std::string where = "Audio mixer '" + name + "': ";
    if (targets.size() != weights.size() || targets.empty()) {
        Logger::Error(where + "a move to snapshots needs one weight per snapshot.");
        return false;
    }
    float total = 0.0f;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Index() is used below as a row of snapshotValues_, which is right only for this mixer's
        // own snapshots.
        if (!targets[i] || targets[i]->Mixer() != this) {
            Logger::Error(where + "a move to snapshots names a snapshot of another mixer, or none.");
            return false;
        }
        if (!std::isfinite(weights[i]) || weights[i] < 0.0f) {
            Logger::Error(where + "a move to snapshots has a weight that is negative or not a number.");
            return false;
        }
        total += weights[i];
    }
    if (!(total > 0.0f)) {
        Logger::Error(where + "a move to snapshots has weights that add up to nothing.");
        return false;
    }
    // Each value starts from where it stands now, mid-move too.
    std::vector<float> now(slots_.size());
    // Has to be read before the start time and length are replaced below, since both feed
    // TransitionProgress.
    for (size_t s = 0; s < slots_.size(); ++s) now[s] = SnapshotDrivenValue(static_cast<int>(s));
    for (size_t s = 0; s < slots_.size(); ++s) {
        double blend = 0.0;
        for (size_t i = 0; i < targets.size(); ++i)
            blend += static_cast<double>(weights[i]) * snapshotValues_[static_cast<size_t>(targets[i]->Index())][s];
        slots_[s].from = now[s];
        // Dividing by the total means weights need not add up to 1: weights 1 and 3 on values -20
        // and 0 give -20 / 4 = -5.
        slots_[s].to = static_cast<float>(blend / total);
    }
    transitionStart_ = AudioSettings::DspTime();
    // A time that is not finite counts as 0, so the values reach the blend at once.
    transitionDuration_ = std::isfinite(timeToReach) && timeToReach > 0.0f ? timeToReach : 0.0;
    return true;
}

float AudioMixer::GroupVolume(int groupIndex) const {
    // An unknown index reads as 0 dB, not as silence.
    if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groupObjects_.size()) return 0.0f;
    return Value(groupIndex);
}

float AudioMixer::GroupGain(int groupIndex) const {
    float gain = 1.0f;
    // Climbs from the group to the root, multiplying gains, which equals adding decibels: -20 dB
    // under -20 dB is 0.1 * 0.1 = 0.01. An index out of range skips the loop and gives 1.
    for (int at = groupIndex; at >= 0 && static_cast<size_t>(at) < parents_.size();
         at = parents_[static_cast<size_t>(at)]) {
        const float db = Value(at);
        // Tested per group, not on the sum: one group at -80 silences everything below it, while
        // two at -50 still give 0.00001.
        if (db <= SILENCE_DB) return 0.0f;
        gain *= std::pow(10.0f, db / 20.0f);
    }
    return gain;
}

void AudioMixerGroupData::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioMixerGroupData>("AudioMixerGroupData")
        .Field("name", &AudioMixerGroupData::name)
        .Field("parent", &AudioMixerGroupData::parent)
        .Field("volume", &AudioMixerGroupData::volume);
}

void AudioMixerExposedParameter::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioMixerExposedParameter>("AudioMixerExposedParameter")
        .Field("name", &AudioMixerExposedParameter::name)
        .Field("group", &AudioMixerExposedParameter::group)
        .Field("defaultValue", &AudioMixerExposedParameter::defaultValue);
}

void AudioMixerSnapshotValue::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioMixerSnapshotValue>("AudioMixerSnapshotValue")
        .Field("parameter", &AudioMixerSnapshotValue::parameter)
        .Field("value", &AudioMixerSnapshotValue::value);
}

void AudioMixerSnapshotData::RegisterType(TypeRegistry& registry) {
    registry.Register<AudioMixerSnapshotData>("AudioMixerSnapshotData")
        .Field("name", &AudioMixerSnapshotData::name)
        .Field("values", &AudioMixerSnapshotData::values);
}

// Registers the types held in the mixer's lists along with the mixer. The AfterLoad hook runs
// Prepare, so a loaded mixer has its groups, snapshots and slots ready.
void AudioMixer::RegisterType(TypeRegistry& registry) {
    AudioMixerGroupData::RegisterType(registry);
    AudioMixerExposedParameter::RegisterType(registry);
    AudioMixerSnapshotValue::RegisterType(registry);
    AudioMixerSnapshotData::RegisterType(registry);
    AudioMixerGroup::RegisterType(registry);
    AudioMixerSnapshot::RegisterType(registry);
    registry.Register<AudioMixer, Object>("AudioMixer")
        .Field("groups", &AudioMixer::groups)
        .Field("exposedParameters", &AudioMixer::exposedParameters)
        .Field("snapshots", &AudioMixer::snapshots)
        .AfterLoad(&AudioMixer::Prepare);
}

}  // namespace engine
