#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/registry/EnumNames.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A mussel: open, closed, or (preset None) idling through its clips, a new one every few whole seconds.
class MusselAnimation : public Script {
public:
    enum class Preset : int { None = 0, Opened = 1, Closed = 2 };
    static constexpr engine::EnumName<Preset> PRESET_NAMES[] = {
        {Preset::None, "None"}, {Preset::Opened, "Opened"}, {Preset::Closed, "Closed"}};

    Preset preset = Preset::None;
    // Whole seconds; a wait is drawn from minAnimationTime up to maxAnimationTime - 1.
    int maxAnimationTime = 8;
    int minAnimationTime = 4;
    float nextAnimation = 0.0f;
    std::vector<std::string> clipNames{"Anim01", "Anim02", "Anim03", "OpenMussel", "ClosedMussel"};

    void Start() override;
    void Update() override;

private:
    engine::Animation* Player() const;
    const std::string* RandomClip() const;
    float NextWait() const;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
