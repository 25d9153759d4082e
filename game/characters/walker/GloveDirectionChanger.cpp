/*
 * Turns the glove's facing and position into a fresh record per call, with the direction snapped
 * to the grid.
 */
#include "game/characters/walker/GloveDirectionChanger.h"

#include "engine/registry/TypeBuilder.h"
#include "game/common/Grid.h"

std::shared_ptr<GloveInformation> GloveDirectionChanger::GetGloveInformation(float height) {
    auto info = std::make_shared<GloveInformation>();
    info->Direction = GetDirection();
    const engine::Vector3 cell = Grid::GetNearestWholeGridPosition(Transform()->Position());
    // The height counts from the grid's height at that cell, so the glove's own y is not used
    // directly.
    info->StartPosition = {cell.x, Grid::GetHeight(cell) + height, cell.z};
    return info;
}

engine::Vector3 GloveDirectionChanger::GetDirection() { return Grid::GetNearestGridDirection(Transform()->Forward()); }

void GloveDirectionChanger::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<GloveDirectionChanger, Script>("GloveDirectionChanger");
}
