#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/characters/WalkerFixture.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/WorldState.h"

namespace engine {
class Animation;
class AudioClip;
}  // namespace engine

namespace walkertest {

// Builders of the hazards' pieces, shared by the hazards' test files.
engine::Animation* AddPlayer(engine::GameObject* o, const std::vector<std::pair<const char*, float>>& loops,
                             const std::vector<const char*>& once = {});

engine::AudioClip* Sound(const char* name, float length);

// The sleepwalker's animation hub with the clips it asks for, so that wake-ups end the level as they do in play.
void AddHub(engine::Scene& s, engine::GameObject* rir);

// A dog standing on a cell: its trigger, and its animated model at the path its animation player expects.
engine::GameObject* Dog(WalkerLevel& l, engine::Scene& s, const Vector3& cell);

// An alarm clock with its trigger on the child "Detectbob" and its clips below it.
engine::GameObject* Clock(WalkerLevel& l, engine::Scene& s, const Vector3& position);

// A manhole in the floor: the trigger sits in the hole, the one that takes him away below it.
engine::GameObject* Manhole(WalkerLevel& l, engine::Scene& s, const Vector3& cell);

class Hazards : public WalkerTest {
protected:
    // A level whose sleepwalker stands still until the test lets him walk.
    engine::GameObject* LoadStill(const std::vector<std::string>& map,
                                  const std::function<void(WalkerLevel&, engine::Scene&)>& more) {
        level.map = map;
        level.extras = more;
        engine::GameObject* rir = Load(level);
        WorldState::CurrentState = WorldState::State::FadeIn;
        Frames(2);
        return rir;
    }
    // Follows the sleepwalker's state changes with the world state at each.
    void Trace() {
        SleepwalkerState::StateChanged.Subscribe(
            engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>::Callable(
                [this](engine::Object*, const SleepwalkerStateChangedEventArgs& a) {
                    changes.push_back({a.CurrentState, WorldState::CurrentState});
                }));
    }
    WalkerLevel level;
    std::vector<std::pair<SleepwalkerState::State, WorldState::State>> changes;
};

}  // namespace walkertest
