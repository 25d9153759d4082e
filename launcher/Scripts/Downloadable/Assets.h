#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/platform/Culture.h"
#include "launcher/Scripts/Downloadable/InitData.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"

namespace Corvane::Launcher {

class Localizations;
class WebHelper;

// The root document's shared assets: the icon table (each icon fetched at once, in the background) and the
// localisation table read from the sheet.
class Assets {
public:
    // Fails without `assets`, without `icons` or `localizationsPath`, or when the sheet cannot be had or read.
    static engine::Task<std::shared_ptr<Assets>> Create(std::optional<InternalAssets> internalAssets,
                                                        std::string serverPath, engine::Culture language,
                                                        std::shared_ptr<WebHelper> webHelper);

    std::shared_ptr<Launcher::Localizations> Localizations;
    // Icon key -> its picture, always server path + "/" + the document's value.
    std::map<std::string, std::shared_ptr<RemoteValue<Visual>>> Icons;

    void Dispose();
};

}  // namespace Corvane::Launcher
