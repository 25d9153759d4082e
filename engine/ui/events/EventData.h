#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class TypeRegistry;
class BaseInputModule;
class BaseRaycaster;
class EventSystem;

enum class MoveDirection : int { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
inline constexpr EnumName<MoveDirection> MOVE_DIRECTION_NAMES[] = {{MoveDirection::Left, "Left"},
                                                                   {MoveDirection::Up, "Up"},
                                                                   {MoveDirection::Right, "Right"},
                                                                   {MoveDirection::Down, "Down"},
                                                                   {MoveDirection::None, "None"}};

// What an event carries to its handlers. A handler marks it used; the sender reads that back to decide whether the
// event was taken (a used update-selected event holds back navigation, for instance).
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    EventSystem* GetEventSystem() const { return eventSystem_; }
    // The module that is active now (null without an event system).
    BaseInputModule* CurrentInputModule() const;
    GameObject* SelectedObject() const;
    void SetSelectedObject(GameObject* selected);

private:
    EventSystem* eventSystem_ = nullptr;
    bool used_ = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

// A navigation push: the raw vector and the direction it was read as.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

// One thing a raycaster found under a screen point. Results are sorted by module, sort order, depth and distance.
struct RaycastResult {
    Ref<GameObject> gameObject;
    // Weak: a raycaster may go while a pointer still remembers its press.
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool IsValid() const;
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
