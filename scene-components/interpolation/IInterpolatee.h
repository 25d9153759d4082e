#pragma once

namespace CorvaneCore::Interpolation {

// A named float channel of a component that a driver can animate without knowing the component's type. It has
// no operations of its own: a driver recognises the kind of channel by its type (DelegateInterpolatee).
class IInterpolatee {
public:
    virtual ~IInterpolatee() = default;
};

}  // namespace CorvaneCore::Interpolation
