/*
 * Works out a box for each of the four edges from the object's scale and the prefab's scale, then
 * spawns the chosen ones. Start runs InitiateWalls first because the spawning loop reads the
 * positions and scales it stores. The offsets follow the world axes and ignore the object's
 * rotation.
 */
#include "game/characters/walker/InvisibleWalls.h"

#include "engine/registry/TypeBuilder.h"

using engine::Vector3;

void InvisibleWalls::InitiateWalls() {
    const Vector3 p = Transform()->Position();
    const Vector3 s = Transform()->LocalScale();
    // Without a prefab the sizes are still computed, from a unit scale, though Start then spawns
    // nothing.
    const Vector3 w = invisibleWall ? invisibleWall->GetTransform()->LocalScale() : Vector3::One();
    leftScale = {w.x * leftWidth, w.y * leftHeight, s.z};
    // Left lies toward +x and right toward -x. With s.x 4 and a wall 1 wide, the centre sits 2 +
    // 0.5 = 2.5 out, so the wall's inner face touches the edge; the y offset likewise rests its
    // base on the top face.
    leftPosition = p + Vector3(s.x / 2 + leftScale.x / 2, s.y / 2 + leftScale.y / 2, 0);
    rightScale = {w.x * rightWidth, w.y * rightHeight, s.z};
    rightPosition = p + Vector3(-s.x / 2 - rightScale.x / 2, s.y / 2 + rightScale.y / 2, 0);
    topScale = {s.x, w.y * topHeight, w.z * topWidth};
    topPosition = p + Vector3(0, s.y / 2 + topScale.y / 2, s.z / 2 + topScale.z / 2);
    buttomScale = {s.x, w.y * buttomHeight, w.z * buttomWidth};
    buttomPosition = p + Vector3(0, s.y / 2 + buttomScale.y / 2, -s.z / 2 - buttomScale.z / 2);
}

void InvisibleWalls::Start() {
    gameStarted = true;
    InitiateWalls();
    if (!invisibleWall) return;
    const bool add[4] = {addLeft, addRight, addTop, addButtom};
    const Vector3 positions[4] = {leftPosition, rightPosition, topPosition, buttomPosition};
    const Vector3 scales[4] = {leftScale, rightScale, topScale, buttomScale};
    for (size_t i = 0; i < 4; ++i) {
        if (!add[i]) continue;
        engine::GameObject* wall =
            engine::Instantiate(invisibleWall.Get(), positions[i], engine::Quaternion::Identity());
        // The scale is set after spawning, since Instantiate is given only a position and a
        // rotation.
        wall->GetTransform()->SetLocalScale(scales[i]);
        walls[i] = wall;
    }
}

void InvisibleWalls::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InvisibleWalls, Script>("InvisibleWalls")
        .Field("invisibleWall", &InvisibleWalls::invisibleWall)
        .Field("addLeft", &InvisibleWalls::addLeft)
        .Field("addRight", &InvisibleWalls::addRight)
        .Field("addTop", &InvisibleWalls::addTop)
        .Field("addButtom", &InvisibleWalls::addButtom)
        .Field("leftWidth", &InvisibleWalls::leftWidth)
        .Field("rightWidth", &InvisibleWalls::rightWidth)
        .Field("topWidth", &InvisibleWalls::topWidth)
        .Field("buttomWidth", &InvisibleWalls::buttomWidth)
        .Field("leftHeight", &InvisibleWalls::leftHeight)
        .Field("rightHeight", &InvisibleWalls::rightHeight)
        .Field("topHeight", &InvisibleWalls::topHeight)
        .Field("buttomHeight", &InvisibleWalls::buttomHeight);
}
