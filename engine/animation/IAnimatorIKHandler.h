#pragma once

namespace engine {

// A component called once per evaluation for every layer of the animator on its object that asks for an IK
// pass, after the pose (and root motion) of the evaluation were written.
class IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace engine
