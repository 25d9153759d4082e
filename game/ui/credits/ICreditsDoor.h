#pragma once

namespace engine {
class AudioSource;
}

// The credits scene's exit door as the credits roll sees it: once Rir walked in, the door fades the scene's sounds
// and plays the bed music, and the roll waits for that music to end. The door is one of the credits scene's pieces
// (game/level/credits), which stand above the rolls, so the roll knows it only through this.
class ICreditsDoor {
public:
    // The scene's sounds fade, and the bed music plays (or is about to) on Music().
    virtual bool FadesOutSounds() const = 0;
    // The source the bed music plays on; null when the door has none.
    virtual engine::AudioSource* Music() const = 0;

protected:
    ~ICreditsDoor() = default;
};
