#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "launcher/Scripts/Items/DownloadableItem.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class Interpolator;

// Fades a slot in once it presents its item (1 shown, 0 hidden); an emptied slot is hidden at once.
class FadeableItem final : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data.
    engine::Ref<Interpolator> _interpolator;

    void Initialize(DownloadableItem* item);

private:
    void StateChanged(DownloadableItem::State state, std::shared_ptr<IDownloadable> downloadable);
};

}  // namespace Corvane::Launcher
