/*
 * Turns static scene calls into work for the current runtime's SceneStore, and holds the scene
 * source, build list and events shared by the whole process. Loads and unloads are checked here
 * and then queued, so nothing changes until the store processes its requests. A build index is
 * first turned into a name and then takes the same path as a load by name. The store in turn reads
 * the source and raises the events through the accessors here, so both work on one state.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/SceneStore.h"

namespace engine {
namespace {

struct SceneServiceState {
    std::shared_ptr<SceneSource> source;
    std::vector<std::string> buildScenes;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
    Event<Scene*, Scene*> activeChanged;
};

// Never destroyed: a runtime still alive when the program exits tears its systems down after the statics, and
// they unsubscribe from these events.
SceneServiceState& Service() {
    static SceneServiceState* state = new SceneServiceState;
    // A runtime starts with no scene source, build list or handlers left by an earlier one.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] {
        // Each member is emptied in place, so event references handed out earlier stay valid
        // across a reset.
        Service().source.reset();
        Service().buildScenes.clear();
        Service().loaded.Clear();
        Service().unloaded.Clear();
        Service().activeChanged.Clear();
    });
    return *state;
}

bool NameFromIndex(int index, std::string& name) {
    auto& list = Service().buildScenes;
    // With three names, 0 to 2 pass; -1 and 3 log an error and leave `name` untouched.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Logger::Error("Scene with build index " + std::to_string(index) +
                      " couldn't be loaded because it is not in "
                      "the build settings.");
        return false;
    }
    name = list[index];
    return true;
}

}  // namespace

bool Scenes::Exists(const std::string& name) {
    std::string path;
    int index;
    // Without a source no scene exists; the path and index found are dropped, as the store looks
    // them up again when it applies the load.
    return Service().source && Service().source->Find(name, path, index);
}

void Scenes::Load(const std::string& name, LoadSceneMode mode) {
    if (!Exists(name)) {
        Logger::Error("Scene '" + name +
                      "' couldn't be loaded because it has not been added to the build settings "
                      "or the scene file could not be found.");
        return;
    }
    SceneRequest request;
    request.name = name;
    request.mode = mode;
    // With no operation set, the store prepares, builds and activates the scene in a single pass.
    RuntimeAccess::Scenes(Runtime::Get()).QueueRequest(std::move(request));
}

void Scenes::Load(int buildIndex, LoadSceneMode mode) {
    std::string name;
    if (NameFromIndex(buildIndex, name)) Load(name, mode);
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(const std::string& name, LoadSceneMode mode) {
    if (!Exists(name)) {
        Logger::Error("Scene '" + name +
                      "' couldn't be loaded because it has not been added to the build settings "
                      "or the scene file could not be found.");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    SceneRequest request;
    request.name = name;
    request.mode = mode;
    // Shared by caller and request, so it outlives a caller that drops it. Its presence also
    // selects the stepwise load: prepared in one pass, activated in a later frame.
    request.operation = operation;
    RuntimeAccess::Scenes(Runtime::Get()).QueueRequest(std::move(request));
    return operation;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(int buildIndex, LoadSceneMode mode) {
    std::string name;
    if (!NameFromIndex(buildIndex, name)) return nullptr;
    return LoadAsync(name, mode);
}

std::shared_ptr<AsyncOperation> Scenes::UnloadAsync(Scene* scene) {
    // The persistent scene is not in the store's list, so a queued unload would never find it.
    if (!scene || scene->IsPersistent()) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    SceneRequest request;
    // Handles count up from 1, so a nonzero value marks the request as an unload. If the scene is
    // already gone by then, the operation still completes.
    request.unloadHandle = scene->Handle();
    request.operation = operation;
    RuntimeAccess::Scenes(Runtime::Get()).QueueRequest(std::move(request));
    return operation;
}

Scene* Scenes::Active() { return RuntimeAccess::Scenes(Runtime::Get()).Active(); }

bool Scenes::SetActive(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene->IsPersistent()) return false;
    // Handlers of the change event run before this returns; setting the scene that is already
    // active raises nothing.
    RuntimeAccess::Scenes(Runtime::Get()).SetActive(scene);
    return true;
}

int Scenes::Count() { return static_cast<int>(RuntimeAccess::Scenes(Runtime::Get()).Loaded().size()); }

Scene* Scenes::GetAt(int index) {
    // Positions follow load order and shift down when an earlier scene is unloaded, so an index is
    // not a lasting identity.
    auto& list = RuntimeAccess::Scenes(Runtime::Get()).Loaded();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index].get();
}

Scene* Scenes::GetByName(std::string_view name) {
    // Several loaded scenes may share a name; the one loaded first wins.
    for (auto& s : RuntimeAccess::Scenes(Runtime::Get()).Loaded())
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* Scenes::Persistent() { return Runtime::Get().PersistentScene(); }

const std::vector<std::string>& Scenes::BuildScenes() { return Service().buildScenes; }
void Scenes::SetBuildScenes(std::vector<std::string> names) { Service().buildScenes = std::move(names); }

void Scenes::SetSource(std::shared_ptr<SceneSource> source) { Service().source = std::move(source); }
SceneSource* Scenes::Source() { return Service().source.get(); }

Event<Scene*, LoadSceneMode>& Scenes::SceneLoaded() { return Service().loaded; }
Event<Scene*>& Scenes::SceneUnloaded() { return Service().unloaded; }
Event<Scene*, Scene*>& Scenes::ActiveSceneChanged() { return Service().activeChanged; }

}  // namespace engine
