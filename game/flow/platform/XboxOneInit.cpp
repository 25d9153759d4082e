/*
 * Logs once on waking, then on each update asks the scene director for the start scene and counts
 * the update in frame.
 */
#include "game/flow/platform/XboxOneInit.h"

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"

void XboxOneInit::Awake() { engine::Logger::Info("Scene started"); }

void XboxOneInit::Update() {
    SceneManager::Instance()->LoadInitScene();
    ++frame;
}

void XboxOneInit::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<XboxOneInit, Behaviour>("XboxOneInit");
}
