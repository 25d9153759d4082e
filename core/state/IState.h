#pragma once

namespace CorvaneCore::State {

class IReader;
class IWriter;

// An object whose state can be written to a record and put back from it. GetState writes exactly what SetState
// reads, value for value; a writer asked to write a whole IState has it write its own record (GetState) there.
class IState {
public:
    virtual ~IState() = default;
    virtual void GetState(IWriter& writer) const = 0;
    virtual void SetState(IReader& reader) = 0;
};

}  // namespace CorvaneCore::State
