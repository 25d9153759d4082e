#pragma once

#include <memory>
#include <vector>

#include "engine/sequencer/PlayableBehaviour.h"

namespace engine {

class GameObject;
class PlayableGraph;

// A node of a sequence's graph: a track's mixer or a clip's playable, with its inputs and their weights and the
// behaviour that runs its code (none for an empty playable). Owned by its graph.
class Playable {
public:
    PlayableGraph& Graph() const { return *graph_; }
    PlayableBehaviour* Behaviour() const { return behaviour_.get(); }
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(behaviour_.get());
    }

    int InputCount() const { return static_cast<int>(inputs_.size()); }
    void SetInputCount(int count);
    // Null when the index is out of range or nothing is connected there.
    Playable* GetInput(int index) const;
    float GetInputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    // Connects `input` to input slot `index` (grown as needed) with a weight.
    void ConnectInput(int index, Playable* input, float weight = 1.0f);

    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    // The clip's own length in seconds (0 for a mixer).
    double Duration() const { return duration_; }

private:
    friend class PlayableGraph;
    friend class PlayableDirector;
    PlayableGraph* graph_ = nullptr;
    std::unique_ptr<PlayableBehaviour> behaviour_;
    std::vector<Playable*> inputs_;
    std::vector<float> weights_;
    double time_ = 0.0;
    double duration_ = 0.0;
    bool playing_ = false;
};

// The playables of one built sequence, owned together; made when a director starts its sequence and taken down
// when it stops.
class PlayableGraph {
public:
    explicit PlayableGraph(GameObject* owner) : owner_(owner) {}
    // The director's object.
    GameObject* Owner() const { return owner_; }
    // A playable without code, with `inputCount` empty inputs.
    Playable* CreatePlayable(int inputCount = 0);
    // A script playable running a copy of `templateBehaviour` (its registered fields copied), or a fresh
    // behaviour of type T when there is no template. Null, with an error line, when the template's type is not
    // registered. OnPlayableCreate runs on the copy before this returns.
    template <class T>
    Playable* CreateScriptPlayable(const T* templateBehaviour, int inputCount = 0) {
        std::unique_ptr<PlayableBehaviour> behaviour;
        if (templateBehaviour) behaviour = CopyBehaviour(*templateBehaviour);
        else behaviour = std::make_unique<T>();
        if (!behaviour) return nullptr;
        return Adopt(std::move(behaviour), inputCount);
    }
    const std::vector<std::unique_ptr<Playable>>& Playables() const { return playables_; }

private:
    static std::unique_ptr<PlayableBehaviour> CopyBehaviour(const PlayableBehaviour& templateBehaviour);
    Playable* Adopt(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount);

    GameObject* owner_;
    std::vector<std::unique_ptr<Playable>> playables_;
};

}  // namespace engine
