/*
 * Keeps one program-wide list of enabled raycasters and answers questions that need the raycaster
 * behind a hit. Enabling appends to the list and disabling removes, so All follows the order of
 * enabling. A hit's module reference is tested before use because the raycaster may be gone by
 * then.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include <algorithm>

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists whenever the first raycaster
// is enabled.
std::vector<Ref<BaseRaycaster>>& Raycasters() {
    static std::vector<Ref<BaseRaycaster>> list;
    return list;
}
}  // namespace

void BaseRaycaster::OnEnable() { Raycasters().push_back(Ref<BaseRaycaster>(this)); }

void BaseRaycaster::OnDisable() {
    auto& list = Raycasters();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Ref<BaseRaycaster>& r) { return !r || r.Get() == this; }),
        list.end());
}

bool RaycastResult::IsValid() const { return module.Get() != nullptr && gameObject.Get() != nullptr; }

Camera* PointerEventData::EnterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->EventCamera() : nullptr;
}

Camera* PointerEventData::PressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->EventCamera() : nullptr;
}

std::vector<BaseRaycaster*> BaseRaycaster::All() {
    std::vector<BaseRaycaster*> out;
    for (auto& r : Raycasters())
        if (r) out.push_back(r.Get());
    return out;
}

void BaseRaycaster::RegisterType(TypeRegistry& registry) {
    registry.Register<BaseRaycaster, Behaviour>("BaseRaycaster");
}

}  // namespace engine
