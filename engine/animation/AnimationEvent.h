#pragma once

#include "engine/registry/EnumNames.h"

#include <string>

namespace engine {

class TypeRegistry;
class GameObject;

// Whether a call by name that finds no method is worth a warning.
enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };
inline constexpr EnumName<SendMessageOptions> SEND_MESSAGE_OPTIONS_NAMES[] = {
    {SendMessageOptions::RequireReceiver, "RequireReceiver"},
    {SendMessageOptions::DontRequireReceiver, "DontRequireReceiver"}};

// A call made when a clip's time passes `time`: the method `functionName` on every component of the playing
// object that has it. The method's parameter type picks the argument: a float gets floatParameter, an int
// intParameter, a bool intParameter != 0, a text stringParameter; a method without a parameter gets none.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;

    // Calls the receivers on `target`; returns how many were called. A missing receiver changes nothing (a
    // warning names it, once per object, unless the event says a receiver is not required).
    int Fire(GameObject* target, const std::string& clipName) const;
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
