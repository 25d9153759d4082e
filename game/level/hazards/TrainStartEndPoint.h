#pragma once

#include "engine/registry/EnumNames.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Marks a rail end for level editing; it does nothing in play.
class TrainStartEndPoint : public Script {
public:
    enum class EndPoint : int { Start = 0, End = 1 };
    static constexpr engine::EnumName<EndPoint> END_POINT_NAMES[] = {{EndPoint::Start, "Start"},
                                                                     {EndPoint::End, "End"}};

    EndPoint endpoint = EndPoint::Start;
    float size = 15.0f;
    static void RegisterType(engine::TypeRegistry& registry);
};
