#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class TypeRegistry;
}

// Opens an outside link from a control bound to Open: the store application's link first and, when the game did
// not lose the focus to it by the next frame, the web page. Links go through the engine's opener, which takes only
// web and store addresses and never passes them through a shell.
class UrlOpener : public engine::Behaviour {
public:
    enum class UrlState : int { None = 0, Opening = 1, Opened = 2 };

    std::string androidAppUrl;
    std::string iosAppUrl;
    std::string steamUrl;
    std::string fallbackUrl;
    UrlState state = UrlState::None;

    void Open();

    void OnApplicationFocus(bool focused) override;

private:
    engine::Routine OpenCandidates();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
