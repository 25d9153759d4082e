/*
 * Checks that the root document's assets are complete, starts a download for each icon and then
 * waits only for the localizations, so the returned table can hold icons that are still loading.
 */
#include "launcher/Scripts/Downloadable/Assets.h"

#include <stdexcept>

#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Misc/WebHelper.h"

namespace Corvane::Launcher {

engine::Task<std::shared_ptr<Assets>> Assets::Create(std::optional<InternalAssets> internalAssets,
                                                     std::string serverPath, engine::Culture language,
                                                     std::shared_ptr<WebHelper> webHelper) {
    // Inside a coroutine these exceptions do not leave the call itself; they surface when the
    // returned task is awaited.
    if (!internalAssets) throw std::runtime_error("The root document has no 'assets'.");
    if (!internalAssets->icons) throw std::runtime_error("The root document's assets have no 'icons'.");
    if (!internalAssets->localizationsPath)
        throw std::runtime_error("The root document's assets have no 'localizationsPath'.");
    if (!webHelper) throw std::runtime_error("There is no web fetcher.");
    auto assets = std::make_shared<Assets>();
    for (const auto& [key, path] : *internalAssets->icons) {
        auto icon = std::make_shared<RemoteValue<Visual>>(serverPath + "/" + path);
        icon->Download();
        assets->Icons[key] = std::move(icon);
    }
    // The sheet may be empty, and it is passed on as it is, so Localizations::Create has to handle
    // that case.
    const std::optional<std::string> sheet = co_await webHelper->GetText(*internalAssets->localizationsPath);
    assets->Localizations = co_await Localizations::Create(sheet, language);
    co_return assets;
}

void Assets::Dispose() {
    // Drops this table's share only; an icon that is still held elsewhere lives on.
    Icons.clear();
    if (Localizations) Localizations->Dispose();
}

}  // namespace Corvane::Launcher
