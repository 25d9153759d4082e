#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// Where scenes come from: names to files, files to objects. The scene-file loader installs one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Whether a scene of that name can be loaded, with its path and build index (-1 when not in the build list).
    virtual bool Find(const std::string& name, std::string& path, int& buildIndex) = 0;
    // Reads and checks the scene; nothing is made yet. Null with an error text when it cannot be loaded.
    virtual std::shared_ptr<void> Prepare(const std::string& name, std::string& error) = 0;
    // Makes the prepared scene's objects as roots of `scene`, without running any creation call.
    virtual bool Build(const std::shared_ptr<void>& prepared, Scene& scene, std::string& error) = 0;
};

// The engine's scene service: loading by name, the loaded scenes and the notification after each load.
class Scenes {
public:
    // Applied at the end of the current frame; an unknown or broken scene logs an error and changes nothing.
    static void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void Load(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Prepares over the next frames; progress stops at 0.9 while activation is held back, and activation swaps the
    // scenes at the end of a frame. Null (with an error line) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads an additive scene at the end of the frame.
    static std::shared_ptr<AsyncOperation> UnloadAsync(Scene* scene);

    static Scene* Active();
    static bool SetActive(Scene* scene);
    static int Count();  // loaded scenes, the persistent one not counted
    static Scene* GetAt(int index);
    static Scene* GetByName(std::string_view name);
    static Scene* Persistent();
    // Names of the build's scene list, in order.
    static const std::vector<std::string>& BuildScenes();
    static void SetBuildScenes(std::vector<std::string> names);
    static bool Exists(const std::string& name);

    static void SetSource(std::shared_ptr<SceneSource> source);
    static SceneSource* Source();

    // Raised after a scene was made and every creation call ran, before any first-frame call.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();
};

}  // namespace engine
