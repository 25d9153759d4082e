#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace Corvane::Launcher {

class AudioManager;
class News;
class WebHelper;

// What the launcher screen needs of its embedded video viewer: the view initialises it and passes every
// navigation command on after the navigation model; the news row opens a news item's video in it. The viewer is a
// scene component that implements this; the view finds it through its `_videoViewer` reference.
class IVideoViewer {
public:
    virtual ~IVideoViewer() = default;
    virtual void Initialize(std::shared_ptr<WebHelper> webHelper, AudioManager* audioManager) = 0;
    virtual engine::Task<void> PlayVideo(std::shared_ptr<News> news) = 0;
    virtual void Navigate(InputNavigation navigation) = 0;
};

}  // namespace Corvane::Launcher
