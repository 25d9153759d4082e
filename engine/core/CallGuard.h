#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Object;

// How the engine calls into game code (a component's engine calls, the handlers of the events it raises, a system's
// stage): an exception thrown out of one call ends that call only. It is logged with what threw, and the engine goes
// on with the next call of its walk, the frame goes on, and nothing is rethrown.
void ReportFailedCall(const Object* target, std::string_view call, const std::exception_ptr& error);

template <class F>
void GuardedCall(const Object* target, std::string_view call, F&& function) noexcept {
    try {
        function();
    } catch (...) {
        ReportFailedCall(target, call, std::current_exception());
    }
}

}  // namespace engine
