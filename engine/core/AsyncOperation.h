#pragma once

#include <memory>

#include "engine/core/CallGuard.h"
#include "engine/core/Event.h"

namespace engine {

// A piece of work the engine finishes over several frames (scene loads, bundle loads).
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // Done without doing what it was for (a scene that could not be read or built); its progress stays where it
    // stopped.
    bool IsFailed() const { return failed_; }
    // While false a scene load stops at 0.9 and waits.
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int priority = 0;

    // Raised once, when the operation is done (at once when subscribing to a finished one is not offered).
    Event<AsyncOperation*> completed;

private:
    friend class RuntimeAccess;
    void Complete(bool failed = false) {
        if (done_) return;
        if (!failed) progress_ = 1.0f;
        failed_ = failed;
        done_ = true;
        GuardedCall(nullptr, "completed", [this] { completed.Invoke(this); });
    }

    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

}  // namespace engine
