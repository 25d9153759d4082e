#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class TypeRegistry;

// What a play or cross-fade does to the other clips.
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
inline constexpr EnumName<PlayMode> PLAY_MODE_NAMES[] = {{PlayMode::StopSameLayer, "StopSameLayer"},
                                                         {PlayMode::StopAll, "StopAll"}};
// When a queued clip starts: once the other clips of its layer have ended, or at once.
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };
inline constexpr EnumName<QueueMode> QUEUE_MODE_NAMES[] = {{QueueMode::CompleteOthers, "CompleteOthers"},
                                                           {QueueMode::PlayNow, "PlayNow"}};

// The clip player: named clip states driving the object and its children. Clips come from `clip` (the default)
// and `clips`; each gets a state named after the clip. The player moves on in the animation stage of the frame
// (see AnimationSystem) and fires the clip events passed on the way, after the new pose is written.
//
// Queued plays wait in a queue of their layer and start once every other state of that layer has stopped
// (a looping state never stops by itself). A queued play of a state that is still playing when its turn comes
// runs on a copy of the state (its "queued instance", named "<name> - Queued Clone"), dropped when it stops.
// IsPlaying(name) is true while the state of that name or a queued instance of it plays; a queued play that has
// not started yet does not count.
class Animation : public Behaviour {
public:
    static constexpr float DEFAULT_FADE_LENGTH = 0.3f;

    Ref<AnimationClip> clip;
    std::vector<Ref<AnimationClip>> clips;
    // Plays the default clip whenever the player is enabled.
    bool playAutomatically = true;
    // For states whose clip leaves the wrap mode to the player.
    WrapMode wrapMode = WrapMode::Default;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Plays the default clip at once; false without one.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Plays a state at full weight at once, stopping the others of its layer (or all); a playing state keeps its
    // time. False for an unknown name.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in over `fadeLength` seconds and the others of its layer (or all) out, stopping each as
    // it reaches 0. A playing state keeps its time; a stopped one starts from where it stands (0 after a stop).
    // Fades move at 1 / fadeLength per second, so issuing the same cross-fade again changes nothing.
    void CrossFade(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH,
                   PlayMode mode = PlayMode::StopSameLayer);
    // Cross-fades to the state once the others of its layer have ended (or at once), with the speed the state
    // has now. False for an unknown name.
    bool CrossFadeQueued(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH,
                         QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
    bool PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                    PlayMode mode = PlayMode::StopSameLayer) {
        return CrossFadeQueued(name, 0.0f, queue, mode);
    }
    // Stops every state (time back to 0) and drops the queue.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The state of that name (queued instances excluded), or null.
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    // Every state, queued instances included, in the order they were added.
    std::vector<AnimationState*> States() const;
    int GetClipCount() const;
    // Adds (or repoints) a state for a clip under a name. Other players of the clip are not affected.
    void AddClip(AnimationClip* newClip, std::string_view name);
    void RemoveClip(std::string_view name);
    AnimationClip* GetClip(std::string_view name) const;

    // Writes the pose of the states as they stand, without moving time on.
    void Sample();
    // Binds every clip again (after objects below the player were added or renamed).
    void Rebind();
    // Moves every state on by `deltaTime` seconds of the player's clock and writes the pose; the animation
    // stage calls it.
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Queued {
        std::string name;
        float fadeLength = 0.0f;
        PlayMode mode = PlayMode::StopSameLayer;
        float speed = 1.0f;
        int layer = 0;
    };
    struct DueEvent {
        AnimationEvent event;
        std::string clipName;
    };

    void EnsureStates();
    AnimationState* AddState(AnimationClip* c, std::string_view name);
    void StopState(AnimationState& s);
    void FadeOthers(const AnimationState& target, float fadeLength, PlayMode mode);
    void DropQueue(int layer, bool all);
    bool LayerBusy(int layer) const;
    void StartQueued(const Queued& q);
    void CollectEvents(AnimationState& s, float from, float to, std::vector<DueEvent>& out) const;
    void WritePose();
    void Bind(AnimationState& s);
    static float SampleTime(const AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Queued> queue_;
    std::vector<DueEvent> due_;
    std::vector<AnimationState*> ended_;
    AnimationPose pose_;
    int defaultSeen_ = -1;  // instance id of the default clip last given a state
    size_t clipsSeen_ = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
