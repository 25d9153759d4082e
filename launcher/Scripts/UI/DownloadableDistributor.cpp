/*
 * Gathers the slots below an object into an ordered row and finds them by index. Awake fills the
 * row, Initialize then hands the view to each slot, and SlotAt answers lookups. A slot's place in
 * the sorted row is the index an item must carry, so reordering siblings in the scene changes
 * which item lands where.
 */
#include "launcher/Scripts/UI/DownloadableDistributor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {

namespace {

// Whether the object and each object above it up to `top` is switched on (during the creation calls of a new tree
// the engine has not yet marked the children active in the hierarchy).
bool ActiveUpTo(engine::GameObject* object, engine::GameObject* top) {
    // The walk starts at the object itself and includes top, so one switched-off object anywhere
    // between them excludes the slot.
    for (engine::Transform* t = object->GetTransform(); t; t = t->Parent()) {
        if (!t->GetGameObject()->ActiveSelf()) return false;
        if (t->GetGameObject() == top) return true;
    }
    return true;
}

}  // namespace

void DownloadableDistributor::Awake() {
    std::vector<DownloadableItem*> found;
    // Inactive children are asked for too, which leaves the choice to ActiveUpTo.
    for (DownloadableItem* slot : GetComponentsInChildren<DownloadableItem>(true))
        if (ActiveUpTo(slot->GetGameObject(), GetGameObject())) found.push_back(slot);
    // Sibling indices count within one parent. Slots under different parents can tie, and the
    // stable sort keeps those in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](DownloadableItem* a, DownloadableItem* b) {
        return a->GetTransform()->GetSiblingIndex() < b->GetTransform()->GetSiblingIndex();
    });
    _children.assign(found.begin(), found.end());
}

void DownloadableDistributor::Initialize(LauncherView* view, std::shared_ptr<LauncherModel> model) {
    _view = view;
    _model = std::move(model);
    for (auto& child : _children)
        if (child) child->Initialize(view);
}

DownloadableItem* DownloadableDistributor::SlotAt(int index, const std::string& what) const {
    // With four slots, 0 to 3 are valid; -1 and 4 give none, as does a valid place whose slot is
    // gone.
    DownloadableItem* slot =
        index >= 0 && index < static_cast<int>(_children.size()) ? _children[index].Get() : nullptr;
    if (!slot)
        Utils::Log(what + " has place " + std::to_string(index) + ", for which " + GetGameObject()->name +
                       " has no slot; it is not shown",
                   TypeName());
    return slot;
}

void DownloadableDistributor::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DownloadableDistributor, engine::Behaviour>("DownloadableDistributor")
        .Qualified("Corvane.Launcher.DownloadableDistributor", "Corvane.Launcher");
}

}  // namespace Corvane::Launcher
