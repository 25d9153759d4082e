/*
 * Loads the slot's icon once its item has downloaded: the Completed state starts ShowIcon, which
 * waits for the lookup in IconUtility and then sets the texture. Initialize has to run first, as
 * it makes the subscription and keeps the slot that ShowIcon compares against.
 */
#include "launcher/Scripts/Items/IconItem.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/RawImage.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Items/IconUtility.h"

namespace Corvane::Launcher {

void IconItem::Initialize(DownloadableItem* item) {
    _downloadableItem = item;
    if (item) item->StateChanged += {this, &IconItem::StateChanged};
}

void IconItem::StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable) {
    if (state == DownloadableItem::State::Completed) ShowIcon(std::move(downloadable));
}

engine::Task<void> IconItem::ShowIcon(std::shared_ptr<IDownloadable> downloadable) {
    co_await engine::BindOwner(this);
    if (!downloadable) co_return;
    std::shared_ptr<Visual> icon = co_await IconUtility::GetIcon(*downloadable);
    // The slot may have taken another item during the wait, and this late icon must not replace
    // that item's.
    if (_downloadableItem && _downloadableItem->Downloadable() != downloadable) co_return;
    if (_image) _image->SetTexture(icon && icon->HasContent() ? icon->Texture() : nullptr);
}

void IconItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<IconItem, engine::Behaviour>("IconItem")
        .Qualified("Corvane.Launcher.IconItem", "Corvane.Launcher")
        .Field("_image", &IconItem::_image);
}

}  // namespace Corvane::Launcher
