#pragma once

#include <memory>

#include "core/async/AsyncResult.h"
#include "core/events/MulticastAction.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace CorvaneCore::Assets {

class AssetBundleGroupCreateRequest;
class SceneMapping;

enum class LoadMode { Blocking = 0, Async = 1 };

// A scene load polled once per frame by the asset system: the owner bundle and its dependencies first (from the
// first poll), then the engine's load (from the poll after the bundles are in), then its completion, raised once.
class SceneLoadOperation : public Async::AsyncResult {
public:
    using Handler = Utility::MulticastAction<SceneLoadOperation*>::Handler;

    SceneLoadOperation(SceneMapping* sceneMapping, engine::LoadSceneMode loadSceneMode, LoadMode loadMode);

    void AddOnOperationComplete(const Handler& handler) { onOperationComplete.Add(handler); }
    void RemoveOnOperationComplete(const Handler& handler) { onOperationComplete.Remove(handler); }

    bool AllowSceneActivation() const { return allowSceneActivation; }
    // Passed to the engine's request at once when the scene load has started.
    void SetAllowSceneActivation(bool allow);

    // One poll (see the class comment). A Blocking operation is refused with an error and counts as complete;
    // an engine load that cannot start (an unknown scene) completes the operation with an error line.
    bool IsCompleted() const override;
    void Update();

    bool WaitOne() override { return true; }
    bool WaitOne(int) override { return true; }
    bool WaitOne(int, bool) override { return true; }

    SceneMapping* Mapping() const { return sceneMapping.Get(); }
    const std::shared_ptr<engine::AsyncOperation>& EngineOperation() const { return sceneOperation; }
    bool Failed() const { return failed; }

private:
    Utility::MulticastAction<SceneLoadOperation*> onOperationComplete;
    mutable std::shared_ptr<engine::AsyncOperation> sceneOperation;
    mutable std::shared_ptr<AssetBundleGroupCreateRequest> assetOperation;
    engine::Ref<SceneMapping> sceneMapping;
    engine::LoadSceneMode loadSceneMode;
    LoadMode loadMode;
    bool allowSceneActivation = false;
    mutable bool failed = false;
    mutable bool reported = false;
};

}  // namespace CorvaneCore::Assets
