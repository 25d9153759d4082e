/*
 * Moves a scene load forward by polling. IsCompleted is const yet does the work, with the mutable
 * request pointers as its state: a null assetOperation means nothing has started, and a null
 * sceneOperation means the engine has not been asked for the scene. Once failed is set, later
 * polls return true at once. Update makes the same poll and also raises the handlers, so the load
 * stands still unless one of the two is called.
 */
#include "core/assets/SceneLoadOperation.h"

#include "core/assets/AssetBundleGroupCreateRequest.h"
#include "core/assets/SceneMapping.h"
#include "engine/core/Logger.h"

namespace CorvaneCore::Assets {

SceneLoadOperation::SceneLoadOperation(SceneMapping* mapping, engine::LoadSceneMode mode, LoadMode load)
    : sceneMapping(mapping), loadSceneMode(mode), loadMode(load) {}

void SceneLoadOperation::SetAllowSceneActivation(bool allow) {
    // Stored even when the engine request does not exist yet; IsCompleted hands the value over
    // when it creates the request.
    allowSceneActivation = allow;
    if (sceneOperation) sceneOperation->SetAllowSceneActivation(allow);
}

bool SceneLoadOperation::IsCompleted() const {
    if (failed) return true;
    if (loadMode == LoadMode::Blocking) {
        // A blocking operation would load nothing at all: say so rather than report success.
        if (!reported) {
            reported = true;
            failed = true;
            engine::Logger::Error("[SceneLoadOperation] Blocking scene loads are not polled; use "
                                  "SceneMapping::LoadSceneOperation with LoadMode::Blocking.");
        }
        return true;
    }
    SceneMapping* mapping = sceneMapping.Get();
    if (!mapping) {
        failed = true;
        engine::Logger::Error("[SceneLoadOperation] The scene mapping is gone; the load is abandoned.");
        return true;
    }
    if (!assetOperation) {
        assetOperation = mapping->LoadAssetsAsync();
        // Even a request that is already finished is looked at on the next poll, so a successful
        // load takes at least two polls.
        return false;
    }
    if (!assetOperation->IsCompleted()) return false;
    if (!sceneOperation) {
        sceneOperation = mapping->LoadSceneOperation(loadSceneMode, loadMode);
        if (!sceneOperation) {
            // The engine refused the scene (its error is logged): finish instead of polling for ever.
            failed = true;
            engine::Logger::Error("[SceneLoadOperation] Scene " + mapping->Name() + " could not be loaded.");
            return true;
        }
        sceneOperation->SetAllowSceneActivation(allowSceneActivation);
    }
    return sceneOperation->IsDone();
}

void SceneLoadOperation::Update() {
    if (IsCompleted() && !onOperationComplete.Empty()) {
        // IsCompleted stays true from now on, so the handlers are taken out before they run;
        // otherwise the next Update would raise them again.
        auto handlers = onOperationComplete.TakeAll();
        if (handlers)
            for (const auto& handler : *handlers) handler(this);
    }
}

}  // namespace CorvaneCore::Assets
