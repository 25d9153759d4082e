#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace CorvaneCore::Utility {

// A plain multicast callback, as the library's packages use for their static events: handlers are called in the
// order of addition, the same handler may be added more than once (and is then called as often), and removing a
// handler takes out its last occurrence. A raise walks the list as it stood when the raise began, so handlers may
// add or remove while it runs; the list is copied only when it changes, never per raise.
template <class... Args>
class MulticastAction {
public:
    using Handler = engine::Delegate<Args...>;

    void Add(const Handler& handler) {
        if (!handler) return;
        auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                              : std::make_shared<std::vector<Handler>>();
        next->push_back(handler);
        handlers_ = std::move(next);
    }

    // False when the handler was not there.
    bool Remove(const Handler& handler) {
        if (!handlers_ || !handler) return false;
        for (size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i] == handler) {
                auto next = std::make_shared<std::vector<Handler>>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = next->empty() ? nullptr : std::move(next);
                return true;
            }
        }
        return false;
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
        auto snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

    // The list as it stands; callers that need per-handler control walk it themselves.
    std::shared_ptr<const std::vector<Handler>> Snapshot() const { return handlers_; }

    bool Empty() const { return !handlers_; }
    int Count() const { return handlers_ ? static_cast<int>(handlers_->size()) : 0; }
    void Clear() { handlers_.reset(); }

private:
    std::shared_ptr<std::vector<Handler>> handlers_;
};

}  // namespace CorvaneCore::Utility
