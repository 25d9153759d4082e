#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A loaded scene: its name, where it came from and its root objects in order.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex, int handle)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), handle_(handle) {}

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int BuildIndex() const { return buildIndex_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    // True while its objects get their destroy calls; nothing new is put into it then.
    bool IsUnloading() const { return unloading_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }

private:
    friend class RuntimeAccess;
    void AddRoot(GameObject* object, int index = -1);
    void RemoveRoot(GameObject* object);

    std::string name_;
    std::string path_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    bool persistent_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
