#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/platform/Culture.h"
#include "launcher/Scripts/Downloadable/InitData.h"

namespace Corvane::Launcher {

class Assets;
class WebHelper;

// The root document as records.
class Root {
public:
    // Fails for an empty document, and when Assets::Create fails.
    static engine::Task<std::shared_ptr<Root>> Create(std::optional<InitData> initData, engine::Culture language,
                                                      std::string serverPath, std::shared_ptr<WebHelper> webHelper);

    Launcher::InitData InitData;
    std::vector<std::string> Games;
    std::shared_ptr<Launcher::Assets> Assets;
};

}  // namespace Corvane::Launcher
