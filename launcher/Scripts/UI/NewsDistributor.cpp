/*
 * Fills the row's slots along two paths: an item the model announces is placed alone if its parent
 * is the active game, while a change of active game empties every slot and refills the row from
 * the model's lists. A click passes the slot's current item to OnNewsClicked, which parses the
 * link and either plays it in a viewer or runs the link's own open action. Initialize must run
 * first, since it makes the subscriptions and the click listeners.
 */
#include "launcher/Scripts/UI/NewsDistributor.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Core/IVideoViewer.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "launcher/Scripts/Navigation/ClickableItem.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void NewsDistributor::Initialize(LauncherView* view, std::shared_ptr<LauncherModel> model,
                                 engine::Component* videoViewer) {
    DownloadableDistributor::Initialize(view, model);
    if (model) model->OnNewsFound += {this, &NewsDistributor::NewsFound};
    if (view) view->ActiveGameChanged += {this, &NewsDistributor::ActiveGameChanged};
    _videoViewer = videoViewer;
    engine::Ref<NewsDistributor> self = this;
    for (auto& child : _children) {
        auto* clickable = child ? child->GetComponent<ClickableItem>() : nullptr;
        if (!clickable) continue;
        // The listener keeps the slot, not its item, and reads the item at the moment of the
        // click. A slot that is refilled later therefore needs no new listener, and an empty one
        // passes null, which OnNewsClicked ignores.
        engine::Ref<DownloadableItem> slot = child;
        clickable->OnClick().AddListener([slot, self] {
            if (self) self->OnNewsClicked(slot ? std::dynamic_pointer_cast<News>(slot->Downloadable()) : nullptr);
        });
    }
}

engine::Task<void> NewsDistributor::ModelOnOnNewsFound(std::shared_ptr<News> news) {
    co_await engine::BindOwner(this);
    // An item of another game is dropped here; ActiveGameChanged looks it up in the model's lists
    // when that game becomes active.
    if (!news || !_view || news->Parent() != _view->ActiveGame()) co_return;
    engine::Ref<DownloadableItem> slot = SlotAt(news->Index(), "The news item " + news->Name());
    if (!slot) co_return;
    co_await slot->SetDownloadable(news);
    SetName(news->Index(), *news);
}

void NewsDistributor::ActiveGameChanged(std::shared_ptr<Game> game) {
    if (!game) return;
    if (!_children.empty() && _children.front()) Navigation::TrySelect(_children.front()->GetGameObject());
    // Every slot is emptied before the new list is looked up, so a game with fewer news items, or
    // with none, leaves nothing behind from the previous game.
    for (auto& child : _children)
        if (child) child->SetDownloadable(nullptr);
    if (!_model) return;
    auto found = _model->News().find(game);
    if (found == _model->News().end()) return;
    // A copy: placing an item may let the model add to its lists.
    const std::vector<std::shared_ptr<News>> news = found->second;
    for (const auto& item : news) {
        if (!item) continue;
        DownloadableItem* slot = SlotAt(item->Index(), "The news item " + item->Name());
        if (!slot) continue;
        // Not awaited, so one slow item does not hold up the slots after it.
        slot->SetDownloadable(item);
        SetName(item->Index(), *item);
    }
}

void NewsDistributor::SetName(int index, const News& news) {
    if (index < 0 || index >= static_cast<int>(_children.size()) || !_children[index]) return;
    const std::string& name = news.Name();
    const size_t slash = name.rfind('/');
    // "home/news/Trailer" gives "Trailer"; a name without a slash is kept whole.
    _children[index]->GetGameObject()->name = slash == std::string::npos ? name : name.substr(slash + 1);
}

IVideoViewer* NewsDistributor::Viewer() const {
    // A component that does not implement IVideoViewer gives null here, and the view is then not
    // asked for its own viewer.
    if (_videoViewer) return dynamic_cast<IVideoViewer*>(_videoViewer.Get());
    // The screen makes its viewer when a video first opens.
    return _view ? _view->Viewer(true) : nullptr;
}

void NewsDistributor::OnNewsClicked(const std::shared_ptr<News>& news) {
    if (!news) return;
    // A news item without a link has nothing to open.
    if (news->Link().empty()) {
        Utils::Log("The news item " + news->Name() + " has no link to open", TypeName());
        return;
    }
    std::shared_ptr<WebHelper> helper = _model ? _model->WebHelper() : WebHelper::Instance();
    if (!helper) return;
    ParsedLink link = helper->ParseLink(news->Link());
    if (link.type == LinkType::EmbeddedVideo) {
        if (IVideoViewer* viewer = Viewer()) viewer->PlayVideo(news);
        else Utils::Log("No video viewer to play " + news->Link(), TypeName());
        return;
    }
    // A link for which the parser gives no open action is ignored.
    if (link.open) link.open();
}

void NewsDistributor::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<NewsDistributor, DownloadableDistributor>("NewsDistributor")
        .Qualified("Corvane.Launcher.NewsDistributor", "Corvane.Launcher");
}

}  // namespace Corvane::Launcher
