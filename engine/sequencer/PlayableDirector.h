#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"
#include "engine/sequencer/Playable.h"
#include "engine/sequencer/TimelineAsset.h"

namespace engine {

class TypeRegistry;

// What a director does when its time reaches the sequence's end.
enum class DirectorWrapMode : uint8_t { Hold = 0, Loop = 1, None = 2 };
inline constexpr EnumName<DirectorWrapMode> DIRECTOR_WRAP_MODE_NAMES[] = {
    {DirectorWrapMode::Hold, "Hold"}, {DirectorWrapMode::Loop, "Loop"}, {DirectorWrapMode::None, "None"}};
// Which clock moves a playing director on.
enum class DirectorUpdateMode : uint8_t { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
inline constexpr EnumName<DirectorUpdateMode> DIRECTOR_UPDATE_MODE_NAMES[] = {
    {DirectorUpdateMode::DSPClock, "DSPClock"},
    {DirectorUpdateMode::GameTime, "GameTime"},
    {DirectorUpdateMode::UnscaledGameTime, "UnscaledGameTime"},
    {DirectorUpdateMode::Manual, "Manual"}};
enum class PlayState : uint8_t { Paused = 0, Playing = 1 };

// A track's binding as scene data: the track's name and the object its clips act on.
struct DirectorBinding {
    std::string track;
    Ref<Object> value;
    // With a registered component type: the track is bound to that component of `value`, a scene object (scene
    // data names objects, not components). Empty: to `value` itself.
    std::string component;
    static void RegisterType(TypeRegistry& registry);
};

// Plays a sequence asset along its time line. Play builds the sequence's graph (each track's mixer, then its
// clips' playables, connected in clip order) and starts the time; each frame's Update moves the time on by the
// chosen clock, handles the end by the wrap mode (Hold stays at the end, Loop goes round, None stops), then
// evaluates: a clip whose span [start, end) holds the time is playing (input weight 1), and its behaviour hears
// the play head enter and leave it (OnBehaviourPlay / OnBehaviourPause), and PrepareFrame and ProcessFrame every
// evaluation while it plays. A loop and a seek (SetTime) start the playing clips again, so they hear
// OnBehaviourPlay once more. A notification that throws is logged with its sequence, track and clip, and the
// other clips go on.
class PlayableDirector : public Behaviour {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    Ref<TimelineAsset> playableAsset;
    bool playOnAwake = true;  // plays at the first frame
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0.0;
    std::vector<DirectorBinding> bindings;

    // From the initial time when stopped, else from where it stands (a paused director resumes).
    void Play();
    void Pause();
    void Resume();
    // Takes the graph down; the time goes back to the initial time.
    void Stop();
    // Evaluates the sequence at the current time now (what a manual director does after SetTime).
    void Evaluate();

    PlayState State() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
    double Duration() const;
    double Time() const { return time_; }
    // A seek: clips that play at the new time start again. A time that is negative or not a number is 0.
    void SetTime(double seconds);

    Object* GetGenericBinding(const TrackAsset* track) const;
    void SetGenericBinding(const TrackAsset* track, Object* value);
    // The built graph, or null before Play and after Stop.
    PlayableGraph* Graph() const { return graph_.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& registry);

private:
    struct TrackRun {
        TrackAsset* track = nullptr;
        Playable* mixer = nullptr;
        std::vector<Playable*> clips;  // null for a clip whose playable could not be made
        std::vector<bool> playing;
    };
    bool Build();
    void TearDown();
    void Run(float deltaTime, bool restart);
    void PauseAll(const FrameData& info);
    // Runs one notification; an exception is logged and swallowed.
    template <class F>
    void Guarded(const TrackRun& run, int clip, const char* what, F&& call);
    double ClockNow() const;

    std::unique_ptr<PlayableGraph> graph_;
    const TimelineAsset* builtFor_ = nullptr;
    std::vector<TrackRun> runs_;
    double time_ = 0.0;
    double lastClock_ = 0.0;
    bool playing_ = false;
    bool stopped_ = true;
    bool seekPending_ = false;
    int evaluating_ = 0;
    bool stopPending_ = false;
};

}  // namespace engine
