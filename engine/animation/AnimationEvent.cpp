/*
 * Delivers a timed clip event by calling a named method on the components of one object. Fire
 * takes a snapshot of the components, looks the method up in the type registry for each, converts
 * the event's stored parameters to the argument the method declares, and counts the calls that
 * succeed. A set shared by all events limits the warning about missing receivers.
 */
#include "engine/animation/AnimationEvent.h"

#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

int AnimationEvent::Fire(GameObject* target, const std::string& clipName) const {
    if (!target || functionName.empty()) return 0;
    auto& registry = TypeRegistry::Get();
    // A receiver may add or remove components; walk a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    // Components already due for destruction are left out of the snapshot.
    for (auto& c : target->Components())
        if (!c->IsDestroyRequested()) receivers.emplace_back(c.get());
    int called = 0;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        // The handle is empty if an earlier receiver in this loop caused the component to go away.
        if (!c) continue;
        const MethodInfo* method = registry.FindMethod(registry.TypeOf(c), functionName);
        // Static methods are skipped, as the call is meant for an instance.
        if (!method || method->isStatic) continue;
        MethodArgument arg;
        switch (method->argKind) {
            case ArgKind::Float: arg = MethodArgument::Float(floatParameter); break;
            case ArgKind::Int: arg = MethodArgument::Int(intParameter); break;
            case ArgKind::Bool: arg = MethodArgument::Bool(intParameter != 0); break;
            case ArgKind::String: arg = MethodArgument::String(stringParameter); break;
            default: break;
        }
        // A method whose parameter kind matches no case leaves arg at None and is invoked with no
        // argument. Only a successful invocation counts, so a failed one can still lead to the
        // warning.
        if (registry.InvokeMethod(c, functionName, arg.kind == ArgKind::None ? nullptr : &arg)) ++called;
    }
    // Once per object and event: a looping clip would repeat it every pass.
    static std::unordered_set<std::string> warned;
    // The insert comes last in the condition, so a key is stored only when a warning is really
    // due. An event that needs no receiver, or that found one, does not use up its single warning.
    if (called == 0 && messageOptions == SendMessageOptions::RequireReceiver &&
        warned.insert(std::to_string(target->GetInstanceID()) + "/" + clipName + "/" + functionName).second)
        Logger::Warning("Animation event '" + functionName + "' of clip '" + clipName + "' on '" + target->name +
                        "' has no receiver.");
    return called;
}

void AnimationEvent::RegisterType(TypeRegistry& registry) {
    registry.Enum<SendMessageOptions>("SendMessageOptions", SEND_MESSAGE_OPTIONS_NAMES);
    registry.Register<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("messageOptions", &AnimationEvent::messageOptions);
}

}  // namespace engine
