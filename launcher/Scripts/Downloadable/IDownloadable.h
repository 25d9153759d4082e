#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "launcher/Scripts/Downloadable/TextContent.h"

namespace Corvane::Launcher {

template <class T>
class RemoteValue;
class Visual;

// What a screen item presents: a game or a news item, with the pictures it fetches before it is ready.
class IDownloadable {
public:
    virtual ~IDownloadable() = default;
    virtual engine::Task<void> Download() = 0;
    virtual bool IsReady() const = 0;
    virtual const std::shared_ptr<RemoteValue<Visual>>& Thumbnail() const = 0;
    virtual const TextContent& Text() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual const std::string& Link() const = 0;
};

}  // namespace Corvane::Launcher
