/*
 * Assembles the root object from the parsed document, waiting for the shared assets first.
 */
#include "launcher/Scripts/Downloadable/Root.h"

#include <stdexcept>

#include "launcher/Scripts/Downloadable/Assets.h"

namespace Corvane::Launcher {

engine::Task<std::shared_ptr<Root>> Root::Create(std::optional<Launcher::InitData> initData, engine::Culture language,
                                                 std::string serverPath, std::shared_ptr<WebHelper> webHelper) {
    if (!initData) throw std::runtime_error("The root document is empty.");
    auto root = std::make_shared<Root>();
    // Awaited before the root is handed out, so whoever receives it can already resolve
    // localisation keys when building games.
    root->Assets = co_await Assets::Create(initData->assets, serverPath, language, webHelper);
    root->InitData = *initData;
    root->Games = initData->games;
    co_return root;
}

}  // namespace Corvane::Launcher
