#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/registry/MethodArgument.h"

namespace engine {

// A call stored in data: a method by name on a target object, with an optional fixed argument.
struct CallbackEntry {
    Ref<Object> target;
    std::string method;
    MethodArgument argument;  // kind None: no fixed argument
};

namespace detail {
// Calls one stored entry through the type registry (a warning when the method is gone).
void InvokeCallbackEntry(const CallbackEntry& entry, const MethodArgument* dynamicArgument);
}  // namespace detail

// A list of callbacks bound in scene data (target + method name) plus listeners added at run time, with no
// argument or one (a move event, a colour). A stored entry with a fixed argument passes that; one without passes
// the invoked value. Copying keeps the stored entries only: run-time listeners belong to whoever added them; moving
// keeps both.
template <class... Args>
class BasicCallbackList {
    static_assert(sizeof...(Args) <= 1, "callback lists take no argument or one");

public:
    BasicCallbackList() = default;
    BasicCallbackList(const BasicCallbackList& other) : persistent_(other.persistent_) {}
    BasicCallbackList& operator=(const BasicCallbackList& other) {
        persistent_ = other.persistent_;
        listeners_.clear();
        return *this;
    }
    // A move is the same list in a new place (a container of lists growing): its listeners go with it.
    BasicCallbackList(BasicCallbackList&& other) noexcept = default;
    BasicCallbackList& operator=(BasicCallbackList&& other) noexcept = default;

    // Stored entries first (in order, dead targets skipped), then run-time listeners. Listeners added while it
    // runs wait for the next call.
    void Invoke(const Args&... values) const {
        auto entries = persistent_;
        if constexpr (sizeof...(Args) == 0) {
            for (auto& e : entries) detail::InvokeCallbackEntry(e, nullptr);
        } else {
            MethodArgument dynamic = MethodArgument::From(values...);
            for (auto& e : entries) detail::InvokeCallbackEntry(e, &dynamic);
        }
        auto listeners = listeners_;
        for (auto& l : listeners)
            if (l) l(values...);
    }
    void AddListener(std::function<void(const Args&...)> listener) { listeners_.push_back(std::move(listener)); }
    // Drops the run-time listeners; stored entries stay.
    void RemoveAllListeners() { listeners_.clear(); }
    void AddPersistent(Object* target, std::string method, MethodArgument argument = {}) {
        persistent_.push_back({Ref<Object>(target), std::move(method), std::move(argument)});
    }
    int Count() const { return static_cast<int>(persistent_.size() + listeners_.size()); }
    int PersistentCount() const { return static_cast<int>(persistent_.size()); }
    const std::vector<CallbackEntry>& Persistent() const { return persistent_; }
    std::vector<CallbackEntry>& Persistent() { return persistent_; }

private:
    std::vector<CallbackEntry> persistent_;
    std::vector<std::function<void(const Args&...)>> listeners_;
};

using CallbackList = BasicCallbackList<>;
template <class T>
using CallbackList1 = BasicCallbackList<T>;

}  // namespace engine
