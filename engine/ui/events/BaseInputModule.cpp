/*
 * Ties an input module to the event system on its object and supplies the shared steps that turn
 * raw input into events. Enabling looks the system up and has it re-read its modules; disabling
 * has it re-read them again. The axis and base event data are members rewritten by each Get call,
 * so a returned reference holds its values only until the next one. HandlePointerExitAndEnter
 * keeps the pointer's hovered list and pointerEnter in step with the events it sends.
 */
#include "engine/ui/events/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

void BaseInputModule::OnEnable() {
    eventSystem = GetGameObject()->GetComponent<EventSystem>();
    if (eventSystem) eventSystem->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (eventSystem) eventSystem->UpdateModules();
}

EventSystem* BaseInputModule::GetEventSystem() const {
    // Looks the component up again while the cached reference is empty, as it is before the first
    // enable.
    return eventSystem ? eventSystem.Get() : GetGameObject()->GetComponent<EventSystem>();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const auto& r : candidates)
        if (r.gameObject) return r;
    return {};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Compares squared lengths, which spares a square root. With a dead zone of 0.6, (0.3, 0.5)
    // gives 0.34 against 0.36 and is None, while (0.5, 0.4) gives 0.41 and is Right. A tie such as
    // (0.7, 0.7) counts as vertical, so Up.
    if (Vector2(x, y).SqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbs from a and tests each step against b's whole chain, so the first match is the nearest
    // shared object.
    for (Transform* t1 = a->GetTransform(); t1; t1 = t1->Parent())
        for (Transform* t2 = b->GetTransform(); t2; t2 = t2->Parent())
            if (t1 == t2) return t1->GetGameObject();
    return nullptr;
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    // Replacing the whole object also clears the used mark left by the previous event.
    axisEventData = AxisEventData(GetEventSystem());
    axisEventData.moveVector = Vector2(x, y);
    axisEventData.moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return axisEventData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    baseEventData = BaseEventData(GetEventSystem());
    return baseEventData;
}

bool BaseInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data);
    return data.Used();
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    // Nothing new under the pointer (or it left the window): everything hovered gets exit.
    if (!newEnterTarget || !data.pointerEnter) {
        // Handlers receive data and could change its hovered list, so the loop runs over a copy.
        auto hovered = data.hovered;
        for (auto& h : hovered)
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data);
        data.hovered.clear();
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnterTarget && newEnterTarget) return;

    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
    // Without a common root stop is null, and both walks below run to the top of the hierarchy.
    Transform* stop = commonRoot ? commonRoot->GetTransform() : nullptr;

    if (GameObject* old = data.pointerEnter.Get()) {
        // Moving from Panel/A/Icon to Panel/B sends exit to Icon and then A, and enter to B; Panel
        // is the stop and hears nothing.
        for (Transform* t = old->GetTransform(); t && t != stop; t = t->Parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t->GetGameObject(), data);
            auto& hv = data.hovered;
            hv.erase(std::remove_if(hv.begin(), hv.end(),
                                    [t](const Ref<GameObject>& g) { return !g || g.Get() == t->GetGameObject(); }),
                     hv.end());
        }
    }

    data.pointerEnter = newEnterTarget;
    for (Transform* t = newEnterTarget->GetTransform(); t && t != stop; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->GetGameObject(), data);
        data.hovered.push_back(Ref<GameObject>(t->GetGameObject()));
    }
}

void BaseInputModule::RegisterType(TypeRegistry& registry) {
    registry.Register<BaseInputModule, Behaviour>("BaseInputModule");
}

}  // namespace engine
