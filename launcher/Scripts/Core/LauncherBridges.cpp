/*
 * Keeps one process-wide list of bridge factories, reached through List().
 */
#include "launcher/Scripts/Core/LauncherBridges.h"

namespace Corvane::Launcher {
namespace {

// Built on first use, so registering during static initialisation works too.
std::vector<LauncherBridges::Factory>& List() {
    static std::vector<LauncherBridges::Factory> list;
    return list;
}

}  // namespace

void LauncherBridges::Register(Factory factory) {
    for (auto& known : List()) {
        if (known.typeName == factory.typeName) {
            // Keeps the old position, which matters because the last bridge found wins.
            known = std::move(factory);
            return;
        }
    }
    List().push_back(std::move(factory));
}

const std::vector<LauncherBridges::Factory>& LauncherBridges::All() { return List(); }

void LauncherBridges::Clear() { List().clear(); }

}  // namespace Corvane::Launcher
