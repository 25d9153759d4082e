#include "launcher/Scripts/Items/DownloadableItem.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Items/DarkenableItem.h"
#include "launcher/Scripts/Items/FadeableItem.h"
#include "launcher/Scripts/Items/IconItem.h"
#include "launcher/Scripts/Items/TextItem.h"
#include "launcher/Scripts/Items/VisualItem.h"
#include "launcher/Scripts/Navigation/HighlightableItem.h"
#include "launcher/Scripts/Navigation/SelectableItem.h"

namespace Corvane::Launcher {

void DownloadableItem::SetCurrentState(State state) {
    if (state == _currentState) return;
    _currentState = state;
    StateChanged.Invoke(state, _downloadable);
}

bool DownloadableItem::IsReady() const { return _downloadable && _downloadable->IsReady(); }

bool DownloadableItem::Selectable() const { return GetComponent<SelectableItem>() != nullptr; }

bool DownloadableItem::Highlightable() const { return GetComponent<HighlightableItem>() != nullptr; }

void DownloadableItem::Initialize(LauncherView* launcherView) {
    if (_textItem) _textItem->Initialize(this);
    if (_visualItem) _visualItem->Initialize(this);
    if (_iconItem) _iconItem->Initialize(this);
    if (_darkenableItem) _darkenableItem->Initialize(this, launcherView);
    if (_fadeableItem) _fadeableItem->Initialize(this);
}

engine::Task<void> DownloadableItem::SetDownloadable(std::shared_ptr<IDownloadable> downloadable) {
    co_await engine::BindOwner(this);
    // Disposing the very item the slot shows would drop the pictures it is about to show again.
    if (downloadable && _downloadable && _downloadable != downloadable)
        if (auto* news = dynamic_cast<News*>(_downloadable.get())) news->Dispose();
    const bool replaced = _downloadable != downloadable;
    _downloadable = downloadable;
    GetGameObject()->SetActive(false);
    if (!downloadable) {
        SetCurrentState(State::None);
        co_return;
    }
    // A new item that takes the slot while the one before is still downloading is announced too, so the
    // presenters show its texts and picture rather than the earlier item's.
    if (replaced && _currentState == State::Downloading) StateChanged.Invoke(State::Downloading, _downloadable);
    else SetCurrentState(State::Downloading);
    co_await downloadable->Download();
    // Another item took the slot while this one downloaded: that one decides. A download that ends while the
    // screen is being destroyed (the fetcher finishes what is under way as it goes) shows nothing.
    if (_downloadable != downloadable || GetGameObject()->IsDestroyRequested()) co_return;
    SetCurrentState(State::Completed);
    GetGameObject()->SetActive(true);
    SetCurrentState(State::Presenting);
}

void DownloadableItem::Start() {
    // Hidden until it has something to show (content that came before the first frame keeps it shown).
    if (_currentState != State::Presenting) GetGameObject()->SetActive(false);
}

void DownloadableItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<State>("Corvane.Launcher.DownloadableItem.State", STATE_NAMES);
    registry.Register<DownloadableItem, engine::Behaviour>("DownloadableItem")
        .Qualified("Corvane.Launcher.DownloadableItem", "Corvane.Launcher")
        .Field("_iconItem", &DownloadableItem::_iconItem)
        .Field("_textItem", &DownloadableItem::_textItem)
        .Field("_visualItem", &DownloadableItem::_visualItem)
        .Field("_darkenableItem", &DownloadableItem::_darkenableItem)
        .Field("_fadeableItem", &DownloadableItem::_fadeableItem);
}

}  // namespace Corvane::Launcher
