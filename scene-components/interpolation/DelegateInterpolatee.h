#pragma once

#include <functional>
#include <string>
#include <utility>

#include "scene-components/interpolation/IInterpolatee.h"

namespace CorvaneCore::Interpolation {

// A channel served by two callbacks into its component. Fixed once made.
class DelegateInterpolatee : public IInterpolatee {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    DelegateInterpolatee(std::string name, bool requiresFixedTime, Getter get, Setter set)
        : name_(std::move(name)), requiresFixedTime_(requiresFixedTime), get_(std::move(get)), set_(std::move(set)) {}
    DelegateInterpolatee(std::string name, Getter get, Setter set)
        : DelegateInterpolatee(std::move(name), false, std::move(get), std::move(set)) {}

    const std::string& Name() const { return name_; }
    // Whether a driver must set the channel in physics steps (it moves a rigid body).
    bool RequiresFixedTime() const { return requiresFixedTime_; }
    float Get() const { return get_ ? get_() : 0.0f; }
    void Set(float value) const {
        if (set_) set_(value);
    }

private:
    std::string name_;
    bool requiresFixedTime_;
    Getter get_;
    Setter set_;
};

}  // namespace CorvaneCore::Interpolation
