#pragma once

namespace engine {

class Component;

// The stages of one frame, in the order they run. Systems take part in the stages they declare; within a stage
// they run by StageOrder(), then in the order they were added.
//   PlatformEvents  the window's event pump, before the frame's input state is made from those events
//   Physics         each fixed step: FixedUpdate calls, physics-step routines, then each system's FixedStep
//   Frame           Update calls and routines, then each system's FrameUpdate
//   Animation       each system's Animate
//   AfterFrame      LateUpdate calls, then each system's AfterFrame
//   Drawing         each system's Render (cameras and what they see)
//   Gui             the immediate-mode GUI pass, then end-of-frame routines
//   FrameEnd        deferred destroys and scene changes, then each system's FrameEnd
enum class EngineStage : unsigned {
    PlatformEvents = 0,
    Physics = 1,
    Frame = 2,
    Animation = 3,
    AfterFrame = 4,
    Drawing = 5,
    Gui = 6,
    FrameEnd = 7,
};
constexpr int ENGINE_STAGE_COUNT = 8;

constexpr unsigned StageBit(EngineStage stage) { return 1u << static_cast<unsigned>(stage); }
constexpr unsigned ALL_ENGINE_STAGES = (1u << ENGINE_STAGE_COUNT) - 1;

// A service that takes part in the frame: platform, physics, animation, audio, drawing, GUI.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // The stages this system runs in (StageBit values or-ed). A system that says nothing is called in every stage,
    // where the hooks it does not override do nothing.
    virtual unsigned Stages() const { return ALL_ENGINE_STAGES; }
    // Order among the systems of one stage: lower first; equal orders keep the order the systems were added in.
    virtual int StageOrder(EngineStage /*stage*/) const { return 0; }

    // Pumps the platform's events (window, keys, pointer, pads) before input state is updated for the frame.
    virtual void PlatformEvents() {}
    // One physics step of `step` seconds: the simulation, then contact and trigger callbacks.
    virtual void FixedStep(float /*step*/) {}
    // After the frame calls and their routines.
    virtual void FrameUpdate(float /*deltaTime*/) {}
    virtual void Animate(float /*deltaTime*/) {}
    // After the after-frame calls: what must see every object where the frame left it (audio listener, layout).
    virtual void AfterFrame(float /*deltaTime*/) {}
    virtual void Render() {}
    // When a system of the GUI stage returns true here it runs the immediate-mode GUI passes itself in Gui();
    // otherwise the runtime runs every behaviour's OnGUI (Runtime::RunGuiPass) before the systems' Gui().
    virtual bool DrivesGui() const { return false; }
    virtual void Gui() {}
    virtual void FrameEnd() {}
    // A component is going away (before its destroy call); drop every reference to it.
    virtual void ComponentDestroyed(Component* /*component*/) {}
    // The `count` components of a tree going away together (before their destroy calls), in the tree's order: a
    // system with lists to search drops them all in one pass. By default each goes to ComponentDestroyed in turn.
    virtual void ComponentsDestroyed(Component* const* components, unsigned long count) {
        for (unsigned long i = 0; i < count; ++i) ComponentDestroyed(components[i]);
    }
};

}  // namespace engine
