/*
 * Wraps either a video player or a texture behind one interface, with playback calls that do
 * nothing for a picture.
 */
#include "launcher/Scripts/Downloadable/Visual.h"

#include "engine/rendering/textures/Texture2D.h"
#include "engine/video/VideoPlayer.h"

namespace Corvane::Launcher {

Visual::Visual(engine::VideoPlayer* video, engine::Texture2D* texture) : video_(video), texture_(texture) {}

// Gives only the texture passed at construction; a video's current picture is reached through
// Video().
engine::Texture2D* Visual::Texture() const { return texture_.Get(); }

engine::VideoPlayer* Visual::Video() const { return video_.Get(); }

bool Visual::HasContent() const {
    if (texture_) return true;
    const engine::VideoPlayer* video = video_.Get();
    return video && video->Texture();
}

void Visual::Play(bool state) {
    engine::VideoPlayer* video = video_.Get();
    if (!video) return;
    if (state) video->Play();
    else video->Pause();
}

void Visual::Dispose() {
    if (engine::VideoPlayer* video = video_.Get()) engine::Object::Destroy(video);
    // With the handle dropped, later Play and Dispose calls find no player and do nothing.
    video_.Reset();
}

}  // namespace Corvane::Launcher
