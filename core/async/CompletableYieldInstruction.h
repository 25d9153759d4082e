#pragma once

#include <memory>

#include "core/async/ICompletable.h"
#include "engine/core/Routine.h"

namespace CorvaneCore::Async {

// Lets a routine wait for anything completable: `co_await instruction.Wait();`.
class CompletableYieldInstruction {
public:
    explicit CompletableYieldInstruction(std::shared_ptr<const ICompletable> completable = nullptr)
        : completable(std::move(completable)) {}

    std::shared_ptr<const ICompletable> completable;

    // True while the completable has not completed (an empty one never holds a routine back).
    bool KeepWaiting() const { return completable && !completable->IsCompleted(); }
    engine::WaitWhile Wait() const {
        auto c = completable;
        return engine::WaitWhile{[c] { return c && !c->IsCompleted(); }};
    }
};

}  // namespace CorvaneCore::Async
