#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Items/DownloadableItem.h"

namespace engine {
class RawImage;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

// A slot's small icon for the kind of its link (a video, a store, a web page), from the launcher's icon table.
class IconItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    engine::Ref<engine::RawImage> _image;

    void Initialize(DownloadableItem* item);
    // The icon for the item; no picture when the table has none for it.
    engine::Task<void> ShowIcon(std::shared_ptr<IDownloadable> downloadable);

private:
    void StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable);

    engine::Ref<DownloadableItem> _downloadableItem;
};

}  // namespace Corvane::Launcher
