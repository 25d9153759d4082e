#include "engine/touch/TouchTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/touch/TouchButtonControl.h"
#include "engine/touch/TouchControl.h"
#include "engine/touch/TouchManager.h"
#include "engine/touch/TouchSprite.h"
#include "engine/touch/TouchStickControl.h"

namespace engine {

void RegisterTouchTypes(TypeRegistry& r) {
    r.Enum<TouchUnitType>("TouchUnitType", {{"Pixels", 0}, {"Percent", 1}});
    r.Enum<TouchControlAnchor>("TouchControlAnchor",
                               {{"TopLeft", 0}, {"CenterLeft", 1}, {"BottomLeft", 2}, {"TopCenter", 3}, {"Center", 4},
                                {"BottomCenter", 5}, {"TopRight", 6}, {"CenterRight", 7}, {"BottomRight", 8}});
    r.Enum<GamepadButton>("GamepadButton", {{"South", 0}, {"East", 1}, {"West", 2}, {"North", 3},
                                            {"LeftShoulder", 4}, {"RightShoulder", 5}, {"Select", 6}, {"Start", 7},
                                            {"DpadUp", 8}, {"DpadDown", 9}, {"DpadLeft", 10}, {"DpadRight", 11}});
    r.Register<TouchSprite>("TouchSprite")
        .Field("idleSprite", &TouchSprite::idleSprite)
        .Field("busySprite", &TouchSprite::busySprite)
        .Field("idleColor", &TouchSprite::idleColor)
        .Field("busyColor", &TouchSprite::busyColor)
        .Field("size", &TouchSprite::size)
        .Field("sizeUnitType", &TouchSprite::sizeUnitType);
    r.Register<TouchManager, Behaviour>("TouchManager").Field("touchCamera", &TouchManager::touchCamera);
    r.Register<TouchControl, Behaviour>("TouchControl")
        .Field("anchor", &TouchControl::anchor)
        .Field("offset", &TouchControl::offset)
        .Field("offsetUnitType", &TouchControl::offsetUnitType);
    r.Register<TouchButtonControl, TouchControl>("TouchButtonControl")
        .Field("button", &TouchButtonControl::button)
        .Field("target", &TouchButtonControl::target);
    r.Register<TouchStickControl, TouchControl>("TouchStickControl")
        .Field("ring", &TouchStickControl::ring)
        .Field("knob", &TouchStickControl::knob)
        .Field("knobRange", &TouchStickControl::knobRange)
        .Field("activeArea", &TouchStickControl::activeArea);
}

}  // namespace engine
