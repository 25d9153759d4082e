#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Items/DownloadableItem.h"

namespace engine {
class AspectRatioFitter;
class GameObject;
class RawImage;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class Visual;

// A slot's thumbnail: a picture, or a video preview that plays while its slot is the selection and the
// navigation is active (the video viewer switches the navigation off, which pauses every preview).
class VisualItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    std::vector<engine::Ref<engine::AspectRatioFitter>> _aspectRatioFitters;
    engine::Ref<engine::RawImage> _image;

    void Initialize(DownloadableItem* item);
    // Fetches the item's thumbnail and shows it; an item that left the slot meanwhile, or a thumbnail that did
    // not come, changes nothing.
    engine::Task<void> SetVisual(std::shared_ptr<IDownloadable> downloadable);
    const std::shared_ptr<Visual>& CurrentVisual() const { return _visual; }

    void Awake() override;

private:
    void StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable);
    void SelectionChanged(engine::GameObject* object);
    void ActivationChanged(bool active);

    engine::Ref<DownloadableItem> _downloadableItem;
    std::shared_ptr<Visual> _visual;
};

}  // namespace Corvane::Launcher
