#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class IWalkerFan;

// A fan's blow as one walker follows it. The end and the legality are read from the fan on every call, so they
// follow its live range; a fan that is gone gives the start as the end and counts as illegal.
class BlowInformation {
public:
    // `fan` is the component that blows (an IWalkerFan).
    BlowInformation(engine::Component* fan, float height);

    // The fan, while it lives.
    const IWalkerFan* Fan() const;
    float Height;
    float MaximumAddedBlowSpeed = 0.0f;
    engine::Vector3 BlowDirection;
    engine::Vector3 BlowerStartPosition;
    std::function<float(float)> BlowMethodDelegate;

    // The fan's end position at the record's height.
    engine::Vector3 BlowerEndPosition() const;
    // The fan blows at least one cell.
    bool IsLegal() const;

private:
    engine::Ref<engine::Component> fan;
};
