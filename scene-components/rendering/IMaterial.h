#pragma once

#include "core/state/IState.h"

namespace CorvaneCore::Rendering {

// A recordable override layer over one material or over the global shader values: its state is the overrides it
// holds, and reading a record is the only way to change them.
class IMaterial : public State::IState {
public:
    // Drops every override, giving each overridden property back the value it had before it was first overridden.
    virtual void SetDefaultState() = 0;
};

// One override layer per material slot of something drawn.
class IMaterialCollection {
public:
    virtual ~IMaterialCollection() = default;
    // The slot's layer (made on first use); null for a slot that does not exist.
    virtual IMaterial* Item(int index) = 0;
};

}  // namespace CorvaneCore::Rendering
