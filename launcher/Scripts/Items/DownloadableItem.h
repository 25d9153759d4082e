#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class DarkenableItem;
class FadeableItem;
class IconItem;
class IDownloadable;
class LauncherView;
class TextItem;
class VisualItem;

// A slot of the game grid or the news row: it presents one game or news item and walks through fetching and showing
// it; its presenters (texts, picture, icon, dimming, fading) follow its state. Hidden while empty or fetching.
class DownloadableItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Added and Failed are never entered by the slot itself; presenters still know what to do with them.
    enum class State : int { None = 0, Added = 1, Downloading = 2, Completed = 3, Presenting = 4, Failed = 5 };
    static constexpr engine::EnumName<State> STATE_NAMES[] = {
        {State::None, "None"},           {State::Added, "Added"},           {State::Downloading, "Downloading"},
        {State::Completed, "Completed"}, {State::Presenting, "Presenting"}, {State::Failed, "Failed"}};

    // Scene data: the presenters, each optional.
    engine::Ref<IconItem> _iconItem;
    engine::Ref<TextItem> _textItem;
    engine::Ref<VisualItem> _visualItem;
    engine::Ref<DarkenableItem> _darkenableItem;
    engine::Ref<FadeableItem> _fadeableItem;

    // Raised on every change of state, with the slot's downloadable.
    engine::Event<State, std::shared_ptr<IDownloadable>> StateChanged;

    State CurrentState() const { return _currentState; }
    // Nothing when unchanged; otherwise stored and StateChanged raised.
    void SetCurrentState(State state);
    const std::shared_ptr<IDownloadable>& Downloadable() const { return _downloadable; }
    bool IsReady() const;
    // The slot's object can be the selection / the highlight.
    bool Selectable() const;
    bool Highlightable() const;

    // Hands the slot to each presenter that is set, in the order text, visual, icon, darkener, fader.
    void Initialize(LauncherView* launcherView);
    // Empty: the slot is cleared and hidden. Otherwise it is hidden while the item downloads and shown once it is
    // in, unless another item took the slot meanwhile (the presenters hear of the new item even then). The item
    // the slot held before is disposed when a different one takes its place (the same one again keeps its
    // pictures and is only shown anew).
    engine::Task<void> SetDownloadable(std::shared_ptr<IDownloadable> downloadable);

    void Start() override;

private:
    std::shared_ptr<IDownloadable> _downloadable;
    State _currentState = State::None;
};

}  // namespace Corvane::Launcher
