#include "engine/core/SceneStore.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"

namespace engine {

Scene* SceneStore::NewScene(const std::string& name, const std::string& path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, path, buildIndex, ++lastHandle_));
    return scenes_.back().get();
}

void SceneStore::SetActive(Scene* scene) {
    if (scene == active_) return;
    Scene* previous = active_;
    active_ = scene;
    EngineWalk walk(runtime_);
    GuardedCall(nullptr, "activeSceneChanged", [&] { Scenes::ActiveSceneChanged().Invoke(previous, scene); });
}

Scene* SceneStore::Persistent() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, ++lastHandle_);
        RuntimeAccess::SetLoaded(*persistent_, true);
        RuntimeAccess::SetPersistent(*persistent_, true);
    }
    return persistent_.get();
}

Scene* SceneStore::LiveScene() {
    if (active_ && !active_->IsUnloading()) return active_;
    for (auto& scene : scenes_)
        if (scene->IsLoaded() && !scene->IsUnloading()) return scene.get();
    return Persistent();
}

void SceneStore::MoveToPersistent(GameObject* root) {
    Scene* target = Persistent();
    if (root->GetScene() == target) return;
    if (Scene* scene = root->GetScene()) RuntimeAccess::RemoveRoot(*scene, root);
    RuntimeAccess::AddRoot(*target, root);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        RuntimeAccess::SetScene(*o, target);
        for (Transform* child : o->GetTransform()->Children()) stack.push_back(child->GetGameObject());
    }
}

std::vector<GameObject*> SceneStore::AllObjectsInOrder(bool includeInactive) const {
    std::vector<GameObject*> out;
    auto walk = [&](const Scene& scene) {
        std::vector<GameObject*> stack;
        auto& roots = scene.RootObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!includeInactive && !o->ActiveSelf()) continue;
            // Destroyed at once, or going with its tree: gone for lookups, with its whole subtree.
            if (o->IsTearingDown()) continue;
            out.push_back(o);
            auto& children = o->GetTransform()->Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
        }
    };
    if (persistent_) walk(*persistent_);
    for (auto& scene : scenes_) walk(*scene);
    return out;
}

void SceneStore::QueueRequest(SceneRequest request) { requests_.push_back(std::move(request)); }

void SceneStore::DestroyRoots(Scene& scene) {
    ObjectStore& objects = RuntimeAccess::Objects(runtime_);
    // A destroy call may destroy, add or move roots: each round takes the roots as they are then.
    for (int round = 0; round < ObjectStore::MAX_DESTROY_ROUNDS && scene.RootCount() > 0; ++round) {
        std::vector<Ref<GameObject>> roots(scene.RootObjects().begin(), scene.RootObjects().end());
        for (auto& root : roots)
            if (GameObject* o = root.Get(); o && o->GetScene() == &scene && !o->GetTransform()->Parent())
                objects.DestroyImmediate(o);
    }
    if (scene.RootCount() == 0) return;
    Logger::Error("Destroy calls kept making objects in scene '" + scene.Name() + "'; the rest go without calls.");
    while (scene.RootCount() > 0) objects.DestroyGameObjectNow(scene.RootObjects().front(), false);
}

void SceneStore::EmptyAll() {
    // Destroy calls may make objects in any scene; every scene is emptied, with its destroy calls, until none has
    // roots left.
    auto anyRoots = [this] {
        for (auto& scene : scenes_)
            if (scene->RootCount() > 0) return true;
        return persistent_ && persistent_->RootCount() > 0;
    };
    for (int round = 0; round < ObjectStore::MAX_DESTROY_ROUNDS && anyRoots(); ++round) {
        for (size_t i = 0; i < scenes_.size(); ++i) DestroyRoots(*scenes_[i]);
        if (persistent_) DestroyRoots(*persistent_);
    }
}

void SceneStore::Unload(Scene* scene) {
    RuntimeAccess::SetUnloading(*scene, true);
    DestroyRoots(*scene);
    RuntimeAccess::SetLoaded(*scene, false);
    {
        EngineWalk walk(runtime_);
        GuardedCall(nullptr, "sceneUnloaded", [&] { Scenes::SceneUnloaded().Invoke(scene); });
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> holder;
    if (it != scenes_.end()) {
        holder = std::move(*it);
        scenes_.erase(it);
    }
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

bool SceneStore::Apply(SceneRequest& request) {
    // A load that cannot be made still ends: a routine or task awaiting it goes on, seeing it failed.
    auto fail = [&request](const std::string& message) {
        Logger::Error(message);
        if (request.operation) RuntimeAccess::Complete(*request.operation, true);
        return false;
    };
    SceneSource* source = Scenes::Source();
    std::string path;
    int buildIndex = -1;
    if (!source || !source->Find(request.name, path, buildIndex))
        return fail("Scene '" + request.name +
                    "' couldn't be loaded because it has not been added to the build "
                    "settings or the scene file could not be found.");
    std::string error;
    if (!request.prepared) request.prepared = source->Prepare(request.name, error);
    if (!request.prepared) return fail("Scene '" + request.name + "' couldn't be loaded: " + error);
    ObjectStore& objects = RuntimeAccess::Objects(runtime_);
    if (request.mode == LoadSceneMode::Single) {
        for (Scene* old : [&] {
                 std::vector<Scene*> list;
                 for (auto& s : scenes_) list.push_back(s.get());
                 return list;
             }())
            Unload(old);
        // Destroys requested by the unloaded objects' destroy calls go now, before the new scene exists.
        objects.ProcessDestroys();
    }
    Scene* scene = NewScene(request.name, path, buildIndex);
    if (!source->Build(request.prepared, *scene, error)) {
        // Never bring up half a scene: drop what was made without any calls.
        for (GameObject* root : std::vector<GameObject*>(scene->RootObjects()))
            objects.DestroyGameObjectNow(root, false);
        std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
        return fail("Scene '" + request.name + "' couldn't be built: " + error);
    }
    RuntimeAccess::SetLoaded(*scene, true);
    if (request.mode == LoadSceneMode::Single || !active_) SetActive(scene);
    auto& clocks = runtime_.GetClocks();
    clocks.levelLoadTime = clocks.time;
    {
        // One walk for the whole creation: an object that a creation call destroys at once is skipped by the rest
        // and freed after the scene-loaded notice.
        EngineWalk walk(runtime_);
        for (GameObject* root : std::vector<GameObject*>(scene->RootObjects())) root->RunCreation();
        GuardedCall(nullptr, "sceneLoaded", [&] { Scenes::SceneLoaded().Invoke(scene, request.mode); });
    }
    if (request.operation) RuntimeAccess::Complete(*request.operation);
    return true;
}

void SceneStore::ProcessRequests() {
    if (requests_.empty()) return;
    std::vector<SceneRequest> remaining;
    auto requests = std::move(requests_);
    requests_.clear();
    for (auto& request : requests) {
        if (request.unloadHandle != 0) {
            // By handle: a scene that went meanwhile (a single-mode load this frame) is not mistaken for a new one
            // made at its address.
            auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                   [&](auto& s) { return s->Handle() == request.unloadHandle; });
            if (it != scenes_.end()) Unload(it->get());
            if (request.operation) RuntimeAccess::Complete(*request.operation);
            continue;
        }
        if (!request.operation) {
            Apply(request);
            continue;
        }
        // Asynchronous: read the scene on the first frame end after the request, then wait for activation.
        if (!request.prepared) {
            std::string error;
            SceneSource* source = Scenes::Source();
            request.prepared = source ? source->Prepare(request.name, error) : nullptr;
            if (!request.prepared) {
                Logger::Error("Scene '" + request.name + "' couldn't be loaded: " +
                              (source ? error : std::string("no scene source is installed")));
                RuntimeAccess::Complete(*request.operation, true);
                continue;
            }
            request.preparedFrame = runtime_.GetClocks().frameCount;
            RuntimeAccess::SetProgress(*request.operation, 0.9f);
            remaining.push_back(std::move(request));
            continue;
        }
        if (request.operation->AllowSceneActivation() && request.preparedFrame < runtime_.GetClocks().frameCount) {
            Apply(request);
        } else {
            remaining.push_back(std::move(request));
        }
    }
    for (auto& r : requests_) remaining.push_back(std::move(r));
    requests_ = std::move(remaining);
}

bool SceneStore::LoadNow(const std::string& name, LoadSceneMode mode) {
    SceneRequest request;
    request.name = name;
    request.mode = mode;
    if (RuntimeAccess::Objects(runtime_).InWalk()) {
        // The old scene's objects may be what the walk in progress holds: the load waits for the frame's end.
        Logger::Warning("Scene '" + name +
                        "' was asked to load at once from inside the engine's calls; it loads at "
                        "the end of the frame.");
        if (!Scenes::Exists(name)) return Apply(request);  // says why, changes nothing
        QueueRequest(std::move(request));
        return true;
    }
    return Apply(request);
}

}  // namespace engine
