#include "app/AssetChecks.h"

#include <vector>

#include "core/assets/AssetInitialization.h"
#include "core/assets/AssetLookup.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/AssetCheck.h"
#include "game/flow/localisation/LocaleTable.h"

namespace app {
namespace {

using CorvaneCore::Assets::AssetInitializerLoadOrder;
using CorvaneCore::Assets::AssetLookup;

// The string table as the game reads it; a repeated id, which the game survives with a warning, is an error here.
bool CheckStringTable() {
    engine::LogCapture log(false);
    const LocaleTable table = LocaleTable::Load();
    for (const std::string& warning : log.Texts(engine::LogLevel::Warning))
        engine::Logger::Error(std::string("resources/") + LocaleTable::RESOURCE_PATH + ".csv: " + warning);
    return log.Texts(engine::LogLevel::Warning).empty() && table.LanguageCount() > 0;
}

bool CheckAssetLookup() {
    const std::string file = std::string("resources/") + AssetLookup::RESOURCE_PATH + ".txt";
    const auto* text = engine::Resources::Load<engine::TextAsset>(AssetLookup::RESOURCE_PATH);
    if (!text) {
        engine::Logger::Error(file + ": the asset lookup is missing");
        return false;
    }
    const std::vector<std::string> problems = AssetLookup::Problems(text->Text());
    // "line N: message" becomes "file:N: message".
    for (const std::string& problem : problems) engine::Logger::Error(file + ":" + problem.substr(5));
    return problems.empty();
}

bool CheckInitializerList() {
    const std::string file = std::string("resources/") + AssetInitializerLoadOrder::RESOURCE_PATH + ".json";
    AssetInitializerLoadOrder order;
    std::string error;
    if (!AssetInitializerLoadOrder::FromResources(order, error)) {
        engine::Logger::Error(file + ":1: " + error);
        return false;
    }
    // A name the registry does not know is another platform's initialiser; a known type that is none is a mistake.
    bool ok = true;
    for (const auto& entry : order.Initializers()) {
        if (entry.HasType() || !engine::TypeRegistry::Get().TryFind(entry.AssemblyQualifiedTypeName())) continue;
        engine::Logger::Error(file + ":1: \"" + entry.AssemblyQualifiedTypeName() + "\" is not an initialiser type");
        ok = false;
    }
    return ok;
}

}  // namespace

bool CheckGameAssets(const std::string& assetsDir) {
    return engine::CheckAllAssets(assetsDir,
                                  {{"resources/Locale.csv", CheckStringTable},
                                   {"resources/AssetManager/AssetLookup.txt", CheckAssetLookup},
                                   {"resources/AssetManager/AssetInitializerLoadOrder.json", CheckInitializerList}});
}

}  // namespace app
