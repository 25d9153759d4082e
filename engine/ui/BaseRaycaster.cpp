/*
 * Keeps one shared list of the enabled raycasters, filled by OnEnable and emptied by OnDisable.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Ref<BaseRaycaster>>& Raycasters() {
    static std::vector<Ref<BaseRaycaster>> list;
    return list;
}
}  // namespace

void BaseRaycaster::OnEnable() { Raycasters().push_back(Ref<BaseRaycaster>(this)); }

void BaseRaycaster::OnDisable() {
    auto& list = Raycasters();
    // References that have gone empty are swept out along with this one.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<BaseRaycaster>& r) { return !r || r.Get() == this; }),
               list.end());
}

// A fresh vector, so callers can loop over it while raycasters are enabled or disabled.
std::vector<BaseRaycaster*> BaseRaycaster::All() {
    std::vector<BaseRaycaster*> out;
    for (auto& r : Raycasters())
        if (r) out.push_back(r.Get());
    return out;
}

}  // namespace engine
