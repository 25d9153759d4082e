#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace CorvaneCore::Utility {

// A plain multicast callback, as the library's packages use for their static events: handlers are called in the
// order of addition, the same handler may be added more than once (and is then called as often), and removing a
// handler takes out its last occurrence. A raise walks the list as it stood when the raise began, so handlers may
// add or remove while it runs; the list is copied only when it changes, never per raise. Adding, removing and
// raising are safe from any thread: a change builds the new list and swaps it in atomically, retrying when
// another thread changed the list meanwhile, so no change is lost.
template <class... Args>
class MulticastAction {
public:
    using Handler = engine::Delegate<Args...>;

    MulticastAction() = default;
    MulticastAction(const MulticastAction&) = delete;
    MulticastAction& operator=(const MulticastAction&) = delete;

    void Add(const Handler& handler) {
        if (!handler) return;
        List current = handlers_.load();
        List next;
        do {
            next =
                current ? std::make_shared<std::vector<Handler>>(*current) : std::make_shared<std::vector<Handler>>();
            next->push_back(handler);
        } while (!handlers_.compare_exchange_weak(current, next));
    }

    // False when the handler was not there.
    bool Remove(const Handler& handler) {
        if (!handler) return false;
        List current = handlers_.load();
        for (;;) {
            if (!current) return false;
            size_t i = current->size();
            while (i-- > 0 && !((*current)[i] == handler)) {
            }
            if (i == SIZE_MAX) return false;
            List next;
            if (current->size() > 1) {
                next = std::make_shared<std::vector<Handler>>(*current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (handlers_.compare_exchange_weak(current, next)) return true;
        }
    }

    MulticastAction& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    MulticastAction& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    // An exception from a handler leaves the raise; the handlers after it are not called this time.
    void Invoke(Args... args) const {
        auto snapshot = handlers_.load();
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

    // The list as it stands; callers that need per-handler control walk it themselves.
    std::shared_ptr<const std::vector<Handler>> Snapshot() const { return handlers_.load(); }

    bool Empty() const { return !handlers_.load(); }
    int Count() const {
        List list = handlers_.load();
        return list ? static_cast<int>(list->size()) : 0;
    }
    void Clear() { handlers_.store(nullptr); }
    // Empties the list and gives what it held, in one step (a one-shot event raised once).
    std::shared_ptr<const std::vector<Handler>> TakeAll() { return handlers_.exchange(nullptr); }

private:
    using List = std::shared_ptr<std::vector<Handler>>;
    std::atomic<List> handlers_;
};

}  // namespace CorvaneCore::Utility
