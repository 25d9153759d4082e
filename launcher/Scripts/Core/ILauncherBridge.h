#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/platform/Culture.h"
#include "engine/registry/EnumNames.h"

namespace Corvane::Launcher {

class ILinkParser;

// A navigation command from the host's pad or keys.
enum class InputNavigation : int { Left = 0, Right = 1, Up = 2, Down = 3, Select = 4, Back = 5 };
inline constexpr engine::EnumName<InputNavigation> INPUT_NAVIGATION_NAMES[] = {
    {InputNavigation::Left, "Left"}, {InputNavigation::Right, "Right"},   {InputNavigation::Up, "Up"},
    {InputNavigation::Down, "Down"}, {InputNavigation::Select, "Select"}, {InputNavigation::Back, "Back"}};

// How loud the launcher may play its music and its effects (0..1).
struct AudioVolumes {
    float Music = 1.0f;
    float Sfx = 1.0f;
};

// What the launcher needs of the game that hosts it: where the content server is, which content tags and
// language apply, how loud it may play, how links are opened, when to show itself, which navigation commands the
// player gives and how to hand control back.
class ILauncherBridge {
public:
    virtual ~ILauncherBridge() = default;

    // Called once when the launcher has closed or given up.
    virtual void ReturnToGame() = 0;
    // Content tags: a variant whose tag is one of them is chosen; a game named like one is a home game.
    virtual const std::set<std::string>& Tags() const = 0;
    virtual engine::Culture Language() const = 0;
    // The content server's base address, without a trailing "/".
    virtual std::string ServerPath() const = 0;
    virtual Launcher::AudioVolumes AudioVolumes() const = 0;
    // Null: the launcher uses its own DefaultLinkParser.
    virtual std::shared_ptr<ILinkParser> LinkParser() const = 0;
    // Raised when the host wants the launcher shown; a handler added after that is called at once.
    virtual void AddActivateNews(const engine::Delegate<>& handler) = 0;
    virtual void RemoveActivateNews(const engine::Delegate<>& handler) = 0;
    virtual void AddNavigate(const engine::Delegate<InputNavigation>& handler) = 0;
    virtual void RemoveNavigate(const engine::Delegate<InputNavigation>& handler) = 0;
    // Completes with the bridge once the values above are final; fails when they cannot be set.
    virtual engine::Task<ILauncherBridge*> Initialize() = 0;
};

}  // namespace Corvane::Launcher
