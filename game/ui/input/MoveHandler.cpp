/*
 * Registers the move callback list as a field, so data can bind it.
 */
#include "game/ui/input/MoveHandler.h"

#include "engine/registry/TypeBuilder.h"

void MoveHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MoveHandler, Behaviour>("MoveHandler").Field("onMove", &MoveHandler::onMove);
}
