#pragma once

#include "core/async/CompletableYieldInstruction.h"
#include "core/async/ICompletable.h"

namespace CorvaneCore::Async {

// The library's polled wait handle for long-running operations (bundle-group requests, scene loads). Callers poll
// IsCompleted once per frame; the WaitOne forms answer whether the result is complete.
class AsyncResult : public ICompletable {
public:
    CompletableYieldInstruction yieldInstruction;

    virtual bool WaitOne() = 0;
    virtual bool WaitOne(int timeout) = 0;
    virtual bool WaitOne(int millisecondsTimeout, bool exitContext) = 0;
};

}  // namespace CorvaneCore::Async
