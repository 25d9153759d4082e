#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class DownloadableItem;
class LauncherModel;
class LauncherView;

// A row of slots (the game grid, the news row): the slots on active objects at or below it when it is created,
// in the order of their places among their siblings. An item goes into the slot of its Index; an item whose index
// has no slot is not shown.
class DownloadableDistributor : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Keeps the view and the model and initialises each slot with the view, in order.
    virtual void Initialize(LauncherView* view, std::shared_ptr<LauncherModel> model);

    const std::vector<engine::Ref<DownloadableItem>>& Children() const { return _children; }
    // The slot of an index; none (with a line saying so) when the row has no such slot.
    DownloadableItem* SlotAt(int index, const std::string& what) const;

    void Awake() override;

protected:
    std::vector<engine::Ref<DownloadableItem>> _children;
    engine::Ref<LauncherView> _view;
    std::shared_ptr<LauncherModel> _model;
};

}  // namespace Corvane::Launcher
