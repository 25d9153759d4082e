/*
 * Runs the current event system's frame and owns the selection. Modules report to UpdateModules
 * when enabled or disabled; Update ticks them all, chooses one, and either switches to it or lets
 * it process. Modules can call RaycastAll to collect and order hits, and SetSelectedGameObject to
 * move the selection with deselect and select events. The event data methods that need a system
 * are defined here too and forward to it. Enabled systems share one list whose first live entry is
 * the current system, so the order of enabling decides which one works.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

namespace {
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}
}  // namespace

BaseInputModule* BaseEventData::CurrentInputModule() const {
    return eventSystem_ ? eventSystem_->CurrentInputModule() : nullptr;
}
GameObject* BaseEventData::SelectedObject() const {
    return eventSystem_ ? eventSystem_->CurrentSelectedGameObject() : nullptr;
}
void BaseEventData::SetSelectedObject(GameObject* selected) {
    // Passes this event on as the data for deselect and select, so their handlers share its used
    // mark.
    if (eventSystem_) eventSystem_->SetSelectedGameObject(selected, this);
}

EventSystem* EventSystem::Current() {
    // Dead references are removed first, so the front entry is a live system or the list is empty.
    auto& systems = Systems();
    systems.erase(std::remove_if(systems.begin(), systems.end(), [](const Ref<EventSystem>& s) { return !s; }),
                  systems.end());
    return systems.empty() ? nullptr : systems.front().Get();
}

BaseInputModule* EventSystem::CurrentInputModule() const { return currentInputModule.Get(); }

void EventSystem::OnEnable() {
    Systems().push_back(Ref<EventSystem>(this));
    UpdateModules();
}

void EventSystem::OnDisable() {
    // A disabled system must not keep an active module, so it is deactivated here before the
    // reference is dropped.
    if (currentInputModule) {
        currentInputModule->DeactivateModule();
        currentInputModule = nullptr;
    }
    auto& systems = Systems();
    systems.erase(std::remove_if(systems.begin(), systems.end(),
                                 [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; }),
                  systems.end());
}

void EventSystem::Start() {
    // A selection made before Start is kept rather than replaced by the scene's first choice.
    if (firstSelectedGameObject && !currentSelected) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::UpdateModules() {
    modules.clear();
    for (auto* m : GetGameObject()->GetComponents<BaseInputModule>())
        if (m->IsActiveAndEnabled()) modules.push_back(Ref<BaseInputModule>(m));
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // The shared event data is reused between calls, so an earlier used mark has to be cleared.
    dummyData.Reset();
    SetSelectedGameObject(selected, &dummyData);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    if (selecting) {
        Logger::Error("Attempting to select " + (selected ? selected->name : std::string("nothing")) +
                      " while already selecting an object.");
        return;
    }
    // Selecting the same object again sends no events.
    if (selected == currentSelected.Get()) return;
    BaseEventData fallback(this);
    BaseEventData& data = eventData ? *eventData : fallback;
    selecting = true;
    if (GameObject* old = currentSelected.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, data);
    // Changed between the two events: deselect handlers still read the old object as selected,
    // select handlers already read the new one.
    currentSelected = selected;
    if (selected) {
        lastSelected = selected;
        ExecuteEvents::Execute<ISelectHandler>(selected, data);
    }
    selecting = false;
}

int EventSystem::CompareRaycasts(const RaycastResult& a, const RaycastResult& b) {
    // Priorities are compared only between two different, live modules; hits from one module go
    // straight to the sorting fields.
    if (a.module.Get() != b.module.Get() && a.module && b.module) {
        if (a.module->SortOrderPriority() != b.module->SortOrderPriority())
            return a.module->SortOrderPriority() > b.module->SortOrderPriority() ? -1 : 1;
        if (a.module->RenderOrderPriority() != b.module->RenderOrderPriority())
            return a.module->RenderOrderPriority() > b.module->RenderOrderPriority() ? -1 : 1;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer ? -1 : 1;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder ? -1 : 1;
    // Depth counts only within one module. With layer and order equal, depth 5 beats depth 3
    // there; across modules it is skipped and the smaller distance wins.
    if (a.depth != b.depth && a.module.Get() == b.module.Get()) return a.depth > b.depth ? -1 : 1;
    if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
    if (a.index != b.index) return a.index < b.index ? -1 : 1;
    return 0;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (BaseRaycaster* raycaster : BaseRaycaster::All())
        if (raycaster->IsActiveAndEnabled()) raycaster->Raycast(eventData, results);
    // A stable sort leaves equal hits in the order the raycasters reported them.
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return CompareRaycasts(a, b) < 0; });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return currentInputModule && currentInputModule->IsPointerOverGameObject(pointerId);
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentInputModule.Get() == module) return;
    // The old module is shut down before the new one starts, and currentInputModule still names
    // the old one during both calls.
    if (currentInputModule) currentInputModule->DeactivateModule();
    if (module) module->ActivateModule();
    currentInputModule = module;
}

void EventSystem::TickModules() {
    // UpdateModule may enable or disable a module, which refills modules, so the loop uses a copy.
    auto list = modules;
    for (auto& m : list)
        if (m) m->UpdateModule();
}

void EventSystem::Update() {
    if (Current() != this) return;
    TickModules();

    // The first module that is supported and wants to be active gets the frame; while none wants to, none is
    // active (a module that stopped wanting it is deactivated).
    BaseInputModule* wanted = nullptr;
    // Copied again after the tick, so modules enabled or disabled during it are taken into
    // account.
    auto list = modules;
    for (auto& m : list) {
        if (m && m->IsModuleSupported() && m->ShouldActivateModule()) {
            wanted = m.Get();
            break;
        }
    }
    // The frame of a switch processes nothing: if B replaces A in this Update, B first gets
    // Process in the next one, provided it is still wanted.
    const bool changedModule = wanted != currentInputModule.Get();
    if (changedModule) ChangeEventModule(wanted);
    if (!changedModule && currentInputModule) currentInputModule->Process();
}

void BaseEventData::RegisterType(TypeRegistry& registry) {
    registry.Enum<MoveDirection>("MoveDirection", MOVE_DIRECTION_NAMES);
    registry.Register<BaseEventData>("BaseEventData");
}

void EventSystem::RegisterType(TypeRegistry& registry) {
    registry.Register<EventSystem, Behaviour>("EventSystem")
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine
