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
}

// A list of callbacks bound in scene data (target + method name) plus listeners added at run time.
// Copying keeps the stored entries only: run-time listeners belong to whoever added them.
class CallbackList {
public:
    CallbackList() = default;
    CallbackList(const CallbackList& other) : persistent_(other.persistent_) {}
    CallbackList& operator=(const CallbackList& other) {
        persistent_ = other.persistent_;
        listeners_.clear();
        return *this;
    }

    // Stored entries first (in order, dead targets skipped), then run-time listeners. Listeners added while it
    // runs wait for the next call.
    void Invoke() const {
        auto entries = persistent_;
        for (auto& e : entries) detail::InvokeCallbackEntry(e, nullptr);
        auto listeners = listeners_;
        for (auto& l : listeners)
            if (l) l();
    }
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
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
    std::vector<std::function<void()>> listeners_;
};

// The one-argument form (a move event, a colour). A stored entry with a fixed argument passes that; one without
// passes the invoked value.
template <class T>
class CallbackList1 {
public:
    CallbackList1() = default;
    CallbackList1(const CallbackList1& other) : persistent_(other.persistent_) {}
    CallbackList1& operator=(const CallbackList1& other) {
        persistent_ = other.persistent_;
        listeners_.clear();
        return *this;
    }

    void Invoke(const T& value) const {
        MethodArgument dynamic = MethodArgument::From(value);
        auto entries = persistent_;
        for (auto& e : entries) detail::InvokeCallbackEntry(e, &dynamic);
        auto listeners = listeners_;
        for (auto& l : listeners)
            if (l) l(value);
    }
    void AddListener(std::function<void(const T&)> listener) { listeners_.push_back(std::move(listener)); }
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
    std::vector<std::function<void(const T&)>> listeners_;
};

}  // namespace engine
