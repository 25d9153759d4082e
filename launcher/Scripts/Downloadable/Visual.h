#pragma once

#include "engine/core/Object.h"

namespace engine {
class Texture2D;
class VideoPlayer;
}  // namespace engine

namespace Corvane::Launcher {

// A fetched picture or video. A video's Visual owns its player (Dispose destroys it) and shows the player's
// current picture; a picture's texture belongs to the runtime and is left alone by Dispose.
class Visual {
public:
    Visual(engine::VideoPlayer* video, engine::Texture2D* texture);
    Visual(const Visual&) = delete;
    Visual& operator=(const Visual&) = delete;

    engine::Texture2D* Texture() const;
    engine::VideoPlayer* Video() const;
    // A picture, or a video that has a current picture.
    bool HasContent() const;
    // true plays the video, false pauses it; nothing for a picture.
    void Play(bool state);
    void Dispose();

private:
    engine::Ref<engine::VideoPlayer> video_;
    engine::Ref<engine::Texture2D> texture_;
};

}  // namespace Corvane::Launcher
