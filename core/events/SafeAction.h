#pragma once

#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/events/SafeActionQueueType.h"
#include "engine/core/Event.h"

namespace CorvaneCore::Utility {

// The library's event: an ordered subscriber list that may be changed and raised again from inside its own
// callbacks, and that forgets callbacks whose target engine object was destroyed.
//
// SafeAction<> takes no arguments; SafeAction<T>, SafeAction<T, TU> and SafeAction<T, TU, TV> pass one to three.
// Subscribe, Unsubscribe and Invoke made while a raise runs are queued and replayed in order after it; Clear and
// Count act at once. Main thread only, no locks.
template <class... Args>
class SafeAction {
    static_assert(sizeof...(Args) <= 3, "SafeAction passes at most three arguments");

public:
    using Handler = engine::Delegate<Args...>;

    // One deferred operation. Subscribe and Unsubscribe items carry the handler and default arguments; an Invoke
    // item carries a callback bound to the event's own raise and the arguments it was raised with.
    struct SafeActionQueueItem {
        std::tuple<std::decay_t<Args>...> parameters;
        SafeActionQueueType Type = SafeActionQueueType::Subscribe;
        Handler Action;

        SafeActionQueueItem(SafeActionQueueType type, Handler action, std::decay_t<Args>... args)
            : parameters(std::move(args)...), Type(type), Action(std::move(action)) {}

        void Invoke() const {
            std::apply([this](const auto&... a) { Action(a...); }, parameters);
        }
    };

    SafeAction() = default;
    // An event belongs to its owner; copies would share nothing sensible (the queue refers to this event).
    SafeAction(const SafeAction&) = delete;
    SafeAction& operator=(const SafeAction&) = delete;

    void Subscribe(const Handler& handler) {
        if (!handler) return;
        if (isInvoking_) {
            Queue().emplace_back(SafeActionQueueType::Subscribe, handler, std::decay_t<Args>{}...);
            return;
        }
        SubscribeInternal(handler);
    }

    void Unsubscribe(const Handler& handler) {
        if (!handler) return;
        if (isInvoking_) {
            Queue().emplace_back(SafeActionQueueType::Unsubscribe, handler, std::decay_t<Args>{}...);
            return;
        }
        UnsubscribeInternal(handler);
    }

    void Invoke(Args... args) {
        if (isInvoking_) {
            Queue().emplace_back(SafeActionQueueType::Invoke,
                                 Handler::Callable([this](Args... a) { InvokeInternal(a...); }, this),
                                 std::decay_t<Args>(args)...);
            return;
        }
        InvokeInternal(args...);
    }

    // Removes every subscriber at once, also during a raise (which then stops after the current subscriber).
    // Offered on the argument-free and the two-argument forms, as the library's owners use it.
    void Clear() requires(sizeof...(Args) == 0 || sizeof...(Args) == 2) {
        if (subscribers_.empty()) return;
        if (isInvoking_) {
            // The running callback lives in this list: park the storage until the raise is over instead of
            // destroying it under the caller. Swapping moves no element.
            if (retired_.empty()) {
                retired_.swap(subscribers_);
                return;
            }
        }
        subscribers_.clear();
    }

    // Entries in the list, including ones whose target died and that nothing has dropped yet.
    int Count() const requires(sizeof...(Args) > 0) { return static_cast<int>(subscribers_.size()); }

    bool HasSubscribers() const { return !subscribers_.empty(); }

protected:
    bool IsInvoking() const { return isInvoking_; }
    void SetIsInvoking(bool invoking) { isInvoking_ = invoking; }
    bool HasQueuedItems() const { return !queue_.empty(); }
    std::vector<Handler>& Subscribers() { return subscribers_; }
    std::vector<SafeActionQueueItem>& Queue() { return queue_; }

    void SubscribeInternal(const Handler& handler) {
        for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
            if (*it == handler) {
                subscribers_.erase(it);
                break;
            }
        }
        subscribers_.push_back(handler);
    }

    // Drops every entry equal to the handler and every entry whose target is gone, keeping the order.
    void UnsubscribeInternal(const Handler& handler) {
        if (subscribers_.empty()) return;
        size_t kept = 0;
        for (size_t i = 0; i < subscribers_.size(); ++i) {
            Handler& entry = subscribers_[i];
            if (entry == handler || !entry.IsAlive()) continue;
            if (kept != i) subscribers_[kept] = std::move(entry);
            ++kept;
        }
        while (subscribers_.size() > kept) subscribers_.pop_back();
    }

    void InvokeInternal(Args... args) {
        if (subscribers_.empty()) return;
        isInvoking_ = true;
        size_t kept = 0;
        size_t i = 0;
        // If a subscriber throws, the event must stay usable: keep the thrower and the entries not yet visited,
        // leave the raise, and keep the queued operations for the end of the next raise.
        struct Guard {
            SafeAction& self;
            size_t& kept;
            size_t& i;
            bool done = false;
            ~Guard() {
                if (done) return;
                auto& list = self.subscribers_;
                for (size_t j = i; j < list.size(); ++j) {
                    if (kept != j) list[kept] = std::move(list[j]);
                    ++kept;
                }
                while (list.size() > kept) list.pop_back();
                self.isInvoking_ = false;
                self.retired_.clear();
            }
        } guard{*this, kept, i};

        for (i = 0; i < subscribers_.size(); ++i) {
            Handler& entry = subscribers_[i];
            if (!entry.IsAlive()) continue;
            entry(args...);
            // A Clear made by that call emptied the list: the raise ends here.
            if (i >= subscribers_.size()) break;
            if (kept != i) subscribers_[kept] = std::move(subscribers_[i]);
            ++kept;
        }
        while (subscribers_.size() > kept) subscribers_.pop_back();
        guard.done = true;
        isInvoking_ = false;
        retired_.clear();

        if (queue_.empty()) return;
        std::vector<SafeActionQueueItem> snapshot;
        snapshot.swap(queue_);
        // A replayed raise whose subscriber throws must not lose what was queued after it: the items not yet
        // replayed go back to the front of the queue (they were queued before anything that raise queued) and
        // run at the end of the next raise.
        size_t next = 0;
        struct ReplayGuard {
            SafeAction& self;
            std::vector<SafeActionQueueItem>& snapshot;
            size_t& next;
            bool done = false;
            ~ReplayGuard() {
                if (done || next >= snapshot.size()) return;
                auto& queue = self.queue_;
                queue.insert(queue.begin(), std::make_move_iterator(snapshot.begin() + next),
                             std::make_move_iterator(snapshot.end()));
            }
        } replayGuard{*this, snapshot, next};
        while (next < snapshot.size()) {
            const SafeActionQueueItem& item = snapshot[next++];
            switch (item.Type) {
                case SafeActionQueueType::Invoke: item.Invoke(); break;
                case SafeActionQueueType::Unsubscribe: UnsubscribeInternal(item.Action); break;
                case SafeActionQueueType::Subscribe: SubscribeInternal(item.Action); break;
                default: throw std::out_of_range("SafeActionQueueItem.Type");
            }
        }
        replayGuard.done = true;
    }

private:
    std::vector<Handler> subscribers_;
    std::vector<SafeActionQueueItem> queue_;
    std::vector<Handler> retired_;  // storage emptied by Clear during a raise, freed when the raise ends
    bool isInvoking_ = false;
};

}  // namespace CorvaneCore::Utility
