/*
 * Turns an exception caught by GuardedCall into one log line naming the call and, when known, the
 * type and object.
 */
#include "engine/core/CallGuard.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"

namespace engine {

void ReportFailedCall(const Object* target, std::string_view call, const std::exception_ptr& error) {
    std::string what;
    // Rethrowing is how the type behind an exception_ptr is found; both handlers end it here.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception that is not a std::exception";
    }
    std::string where(call);
    if (target) {
        where = std::string(target->TypeName()) + "." + where;
        const auto* component = dynamic_cast<const Component*>(target);
        const GameObject* owner = component ? component->GetGameObject() : dynamic_cast<const GameObject*>(target);
        if (owner) where += " on '" + owner->name + "'";
    }
    // For example "bad key (thrown by Door.Awake on 'Gate')"; without a target only the call is
    // named.
    Logger::Error(what + " (thrown by " + where + ")");
}

}  // namespace engine
