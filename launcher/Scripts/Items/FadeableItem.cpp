/*
 * Turns the slot's state changes into moves of one interpolator: Initialize subscribes to the
 * slot, and the handler then picks a value for the new state. Without an interpolator the states
 * pass without effect.
 */
#include "launcher/Scripts/Items/FadeableItem.h"

#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Misc/Interpolator.h"

namespace Corvane::Launcher {

void FadeableItem::Initialize(DownloadableItem* item) {
    if (item) item->StateChanged += {this, &FadeableItem::StateChanged};
}

void FadeableItem::StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable>) {
    if (!_interpolator) return;
    switch (state) {
        case DownloadableItem::State::None:
        case DownloadableItem::State::Added: _interpolator->SetT(0.0f); break;
        case DownloadableItem::State::Presenting: _interpolator->SetTarget(1.0f); break;
        case DownloadableItem::State::Failed: _interpolator->SetTarget(0.0f); break;
        // Downloading and Completed leave the interpolator where it is, so the fade in starts only
        // with Presenting.
        default: break;
    }
}

void FadeableItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FadeableItem, engine::Behaviour>("FadeableItem")
        .Qualified("Corvane.Launcher.FadeableItem", "Corvane.Launcher")
        .Field("_interpolator", &FadeableItem::_interpolator);
}

}  // namespace Corvane::Launcher
