/*
 * Keeps a slot's picture in step with its item's thumbnail and tells that thumbnail when to play.
 * The item's StateChanged event drives the loading: Downloading starts SetVisual, and Presenting
 * applies the current selection again. The two navigation handlers share _visual, which is null
 * until a download has finished, so they do nothing before then.
 */
#include "launcher/Scripts/Items/VisualItem.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Navigation/Navigation.h"

namespace Corvane::Launcher {

void VisualItem::Awake() {
    Navigation::SelectionChanged() += {this, &VisualItem::SelectionChanged};
    Navigation::ActivationChanged() += {this, &VisualItem::ActivationChanged};
}

void VisualItem::Initialize(DownloadableItem* item) {
    // A null item is accepted: the navigation handlers then return early, while SetVisual still
    // works when called directly, as its slot check applies only with an item set.
    _downloadableItem = item;
    if (item) item->StateChanged += {this, &VisualItem::StateChanged};
}

void VisualItem::StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable) {
    if (state == DownloadableItem::State::Downloading) SetVisual(std::move(downloadable));
    else if (state == DownloadableItem::State::Presenting) SelectionChanged(Navigation::Selection());
}

engine::Task<void> VisualItem::SetVisual(std::shared_ptr<IDownloadable> downloadable) {
    co_await engine::BindOwner(this);
    if (!downloadable || !downloadable->Thumbnail()) co_return;
    std::shared_ptr<Visual> visual = co_await downloadable->Thumbnail()->Download();
    // A slow thumbnail of an item that has left the slot must not cover the one that took its place.
    if (_downloadableItem && _downloadableItem->Downloadable() != downloadable) co_return;
    _visual = visual;
    if (!_image || !visual || !visual->HasContent()) co_return;
    _image->SetTexture(visual->Texture());
    // White leaves the texture's own colours as they are, replacing any tint the image had.
    _image->SetColor(engine::Color::White());
    const float ratio = Utils::GetAspectRatio(visual->Texture());
    if (ratio > 0.0f)
        for (auto& fitter : _aspectRatioFitters)
            if (fitter) fitter->SetAspectRatio(ratio);
}

void VisualItem::SelectionChanged(engine::GameObject* object) {
    if (!_downloadableItem || !_downloadableItem->Selectable() || !_visual) return;
    // Without the null test, a cleared selection would match an item whose game object is null.
    _visual->Play(object != nullptr && object == _downloadableItem->GetGameObject());
}

void VisualItem::ActivationChanged(bool active) {
    if (!_visual || !_downloadableItem) return;
    // Going inactive gives Play(false) whatever is selected; coming back gives Play(true) only for
    // the slot selected at that moment.
    _visual->Play(active && Navigation::Selection() == _downloadableItem->GetGameObject());
}

void VisualItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VisualItem, engine::Behaviour>("VisualItem")
        .Qualified("Corvane.Launcher.VisualItem", "Corvane.Launcher")
        .Field("_aspectRatioFitters", &VisualItem::_aspectRatioFitters)
        .Field("_image", &VisualItem::_image);
}

}  // namespace Corvane::Launcher
