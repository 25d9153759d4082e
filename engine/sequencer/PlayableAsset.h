#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Playable;
class PlayableGraph;
class TypeRegistry;

// What a clip can do besides playing from its start; a clip type that says nothing does none of it.
enum class ClipCaps : unsigned {
    None = 0,
    Looping = 1,
    Extrapolation = 2,
    ClipIn = 4,
    SpeedMultiplier = 8,
    Blending = 16
};

// A clip's content. CreatePlayable makes the clip's playable in the sequence's graph when a director builds it
// (`owner` is the director's object); the base makes an empty playable.
class PlayableAsset : public Object {
public:
    ~PlayableAsset() override = default;

    virtual Playable* CreatePlayable(PlayableGraph& graph, GameObject* owner);
    virtual ClipCaps Caps() const { return ClipCaps::None; }

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
