#pragma once

namespace engine {

// A component that takes the root motion of the animator on its object. While the object has one, the animator
// does not move the object itself: it computes Animator::DeltaPosition and DeltaRotation and calls
// OnAnimatorMove on every such component, once per evaluation.
class IAnimatorMoveHandler {
public:
    virtual ~IAnimatorMoveHandler() = default;
    virtual void OnAnimatorMove() = 0;
};

}  // namespace engine
