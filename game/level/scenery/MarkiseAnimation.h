#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

class AnimationOffset;

// A window's shutters: open, closed (the window's own idle clip then stands still) or, for OpenAnimated, opening
// after a first wait and then closing and opening again at random intervals.
class MarkiseAnimation : public engine::Behaviour {
public:
    enum class WindowState : int { Open = 0, Closed = 1, OpenAnimated = 2 };
    static constexpr engine::EnumName<WindowState> WINDOW_STATE_NAMES[] = {
        {WindowState::Open, "Open"}, {WindowState::Closed, "Closed"}, {WindowState::OpenAnimated, "OpenAnimated"}};

    static constexpr const char* SHUTTER = "WindowshuttersModel02";
    static constexpr const char* OPEN_CLIP = "ShutterOpen";
    static constexpr const char* CLOSE_CLIP = "ShutterClose";

    WindowState windowState = WindowState::Closed;
    engine::Ref<engine::Animation> shutter;
    engine::Ref<AnimationOffset> windowAnim;
    float minimumDelay = 5.0f;
    float maximumDelay = 9.0f;
    float minimumTimeOpen = 2.0f;
    float maximumTimeOpen = 8.0f;
    float minimumTimeClosed = 1.0f;
    float maximumTimeClosed = 4.0f;
    float openTime = 0.0f;
    float closeTime = 0.0f;
    bool open = false;
    bool animate = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayShutter(const char* clip);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
