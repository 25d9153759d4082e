#pragma once

#include <string>

#include "launcher/Scripts/Misc/DefaultLinkParser.h"

// The game's link parser: links open with the platform's opener (browser or store), under the launcher's rules of
// what may be opened.
class UloLauncherLinkParser final : public Corvane::Launcher::DefaultLinkParser {
public:
    void Open(const std::string& uri) override;
};
