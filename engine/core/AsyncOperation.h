#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace engine {

// A piece of work the engine finishes over several frames (scene loads, bundle loads).
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // While false a scene load stops at 0.9 and waits.
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int priority = 0;

    // Raised once, when the operation is done (at once when subscribing to a finished one is not offered).
    Event<AsyncOperation*> completed;

    // Engine internals.
    void InternalSetProgress(float progress) { progress_ = progress; }
    void InternalComplete() {
        if (done_) return;
        progress_ = 1.0f;
        done_ = true;
        completed.Invoke(this);
    }

private:
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

}  // namespace engine
