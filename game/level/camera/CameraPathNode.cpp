/*
 * Registers the waypoint type with its link to the following node.
 */
#include "game/level/camera/CameraPathNode.h"

#include "engine/registry/TypeBuilder.h"

void CameraPathNode::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CameraPathNode, Script>("CameraPathNode").Field("nextNode", &CameraPathNode::nextNode);
}
