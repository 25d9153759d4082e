#pragma once

namespace CorvaneCore::Async {

// Anything that can be asked whether it has finished.
class ICompletable {
public:
    virtual ~ICompletable() = default;
    virtual bool IsCompleted() const = 0;
};

}  // namespace CorvaneCore::Async
