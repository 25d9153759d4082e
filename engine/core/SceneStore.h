#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class AsyncOperation;
class GameObject;
class Runtime;

// A load or unload of a scene, applied at the end of a frame (or at once between frames).
struct SceneRequest {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<void> prepared;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    // An unload request instead of a load: the scene's handle (Scene::Handle), never its address, which a scene
    // loaded meanwhile may have taken over.
    int unloadHandle = 0;
    int preparedFrame = -1;
};

// The runtime's scenes: the loaded ones in load order, the persistent one, the active one, and the loads and
// unloads waiting for the end of the frame.
class SceneStore {
public:
    explicit SceneStore(Runtime& runtime) : runtime_(runtime) {}
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;

    Scene* NewScene(const std::string& name, const std::string& path, int buildIndex);
    Scene* Active() const { return active_; }
    void SetActive(Scene* scene);
    // Made on first use; never unloaded.
    Scene* Persistent();
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes_; }
    // The scene new objects go to when the one asked for is being unloaded.
    Scene* LiveScene();
    void MoveToPersistent(GameObject* root);
    // Every scene object, the persistent scene first, then load order, each in hierarchy pre-order.
    std::vector<GameObject*> AllObjectsInOrder(bool includeInactive) const;

    void QueueRequest(SceneRequest request);
    // The end of the frame's loads and unloads.
    void ProcessRequests();
    // Loads a scene now (between frames). Asked for from inside the engine's calls it is applied at the end of the
    // frame instead, since the old scene's objects may be in use.
    bool LoadNow(const std::string& name, LoadSceneMode mode);
    // Shutdown: every scene emptied with its destroy calls, objects those calls make included.
    void EmptyAll();

private:
    bool Apply(SceneRequest& request);
    void Unload(Scene* scene);
    // Destroys every root of the scene, also roots that its objects' destroy calls add.
    void DestroyRoots(Scene& scene);

    Runtime& runtime_;
    int lastHandle_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<SceneRequest> requests_;
};

}  // namespace engine
