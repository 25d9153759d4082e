/*
 * Registers the rail-end marker: the names of its enum first, then the component with its endpoint
 * and size.
 */
#include "game/level/hazards/TrainStartEndPoint.h"

#include "engine/registry/TypeBuilder.h"

void TrainStartEndPoint::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<EndPoint>("TrainStartEndPoint.EndPoint", END_POINT_NAMES);
    registry.Register<TrainStartEndPoint, Script>("TrainStartEndPoint")
        .Field("endpoint", &TrainStartEndPoint::endpoint)
        .Field("size", &TrainStartEndPoint::size);
}
