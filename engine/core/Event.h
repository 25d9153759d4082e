#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A handler that can be compared: a free function, a member of a target object, or a callable with a key.
// A handler whose target engine object was destroyed reads as dead and is dropped by its event.
//
// When two handlers are the same (so subscribing the second moves the first to the end, and unsubscribing either
// removes it):
// - free functions: the same function;
// - members: the same target and the same method;
// - callables with a key: the same key and the same callable type, that is the same lambda expression. Two
//   different lambdas under one key are two handlers; one lambda expression evaluated twice under one key (say in
//   a loop, capturing different values) is one handler. To remove by key alone, whatever lambda it was, pass
//   AnyWithKey(key) to Unsubscribe;
// - callables without a key: only a copy of the same delegate.
template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(void (*function)(Args...)) : call_(function), target_(reinterpret_cast<const void*>(function)) {}

    template <class T, class M>
    Delegate(T* target, void (M::*method)(Args...)) : target_(target) {
        static_assert(std::is_base_of_v<M, T>);
        static_assert(sizeof(method) <= sizeof(method_));
        std::memcpy(method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) control_ = static_cast<const Object*>(target)->Control();
        }
        call_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    }

    // A callable identified by a key (for example the owner's address); null key means "compares only to itself".
    template <class F>
    static Delegate Callable(F function, const void* key = nullptr, Object* lifetime = nullptr) {
        Delegate d;
        d.call_ = std::function<void(Args...)>(std::move(function));
        d.target_ = key;
        d.callableType_ = &typeid(F);
        d.unique_ = key == nullptr ? std::make_shared<char>() : nullptr;
        if (lifetime) d.control_ = lifetime->Control();
        return d;
    }

    // Matches every callable subscribed under the key, for unsubscribing; subscribing it does nothing.
    static Delegate AnyWithKey(const void* key) {
        Delegate d;
        d.call_ = [](Args...) {};
        d.target_ = key;
        d.anyWithKey_ = true;
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    bool IsAnyWithKey() const { return anyWithKey_; }
    bool IsAlive() const { return call_ && (!control_ || control_->object); }
    const void* Target() const { return target_; }

    void operator()(Args... args) const {
        if (IsAlive()) call_(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.unique_ || b.unique_) return a.unique_ == b.unique_;
        if (a.anyWithKey_ || b.anyWithKey_) {
            const Delegate& other = a.anyWithKey_ ? b : a;
            return a.target_ == b.target_ && (other.callableType_ || other.anyWithKey_);
        }
        if (a.target_ != b.target_ || a.method_ != b.method_) return false;
        if (!a.callableType_ || !b.callableType_) return a.callableType_ == b.callableType_;
        return *a.callableType_ == *b.callableType_;
    }

private:
    std::function<void(Args...)> call_;
    const void* target_ = nullptr;
    std::array<unsigned char, 16> method_{};
    const std::type_info* callableType_ = nullptr;  // keyed callables only
    bool anyWithKey_ = false;
    std::shared_ptr<ObjectControl> control_;
    std::shared_ptr<char> unique_;
};

// A multicast event. Raising works on a snapshot, so handlers may subscribe or unsubscribe while it runs.
// Subscribing a handler that is already there (the same handler, as Delegate defines it) moves it to the end.
template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    void Subscribe(const Handler& handler) {
        if (!handler || handler.IsAnyWithKey()) return;
        Unsubscribe(handler);
        handlers_.push_back(handler);
    }
    void Unsubscribe(const Handler& handler) {
        std::erase_if(handlers_, [&](const Handler& h) { return h == handler || !h.IsAlive(); });
    }
    Event& operator+=(const Handler& handler) {
        Subscribe(handler);
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Unsubscribe(handler);
        return *this;
    }

    void Invoke(Args... args) {
        if (handlers_.empty()) return;
        std::erase_if(handlers_, [](const Handler& h) { return !h.IsAlive(); });
        auto snapshot = handlers_;
        for (auto& handler : snapshot) handler(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    bool Contains(const Handler& handler) const {
        for (auto& h : handlers_)
            if (h == handler) return true;
        return false;
    }

private:
    std::vector<Handler> handlers_;
};

// Game events: handlers receive the sender (may be null for static senders) and an argument record.
template <class TArgs>
using EventHandler = Event<Object*, const TArgs&>;

}  // namespace engine
