#pragma once

namespace CorvaneCore::State {

class IReader;

// An object whose state can be put back from a record. Each state class also has GetState(IWriter&), which writes
// the record that its SetState reads; it is not part of the interface.
class IState {
public:
    virtual ~IState() = default;
    virtual void SetState(IReader& reader) = 0;
};

}  // namespace CorvaneCore::State
