#pragma once

#include <memory>
#include <string>

#include "engine/core/Scenes.h"

namespace engine {

// Scenes from assets/scenes/<Scene Name>.yaml, plus scenes added from memory (tests, tools).
class SceneFileSource : public SceneSource {
public:
    explicit SceneFileSource(std::string scenesDir);

    bool Find(const std::string& name, std::string& path, int& buildIndex) override;
    // Parses the file and makes every object, detached and without calls, which checks it; errors name the file
    // and line. The first Build of the preparation hands those objects to the scene. A file that makes no objects
    // (empty, comments only, an empty object list) is refused.
    std::shared_ptr<void> Prepare(const std::string& name, std::string& error) override;
    bool Build(const std::shared_ptr<void>& prepared, Scene& scene, std::string& error) override;
    // Whether a prepared scene makes at least one object (an empty file, or one of comments only, makes none).
    static bool HoldsObjects(const std::shared_ptr<void>& prepared);

    void AddText(const std::string& name, std::string yamlText);
    const std::string& Directory() const { return dir_; }

private:
    struct Memory;
    std::string dir_;
    std::shared_ptr<Memory> memory_;
};

// Registers the engine's types, points the resources at assetsDir/resources and installs the scene files of
// assetsDir/scenes as the scene source.
void InstallSceneFiles(const std::string& assetsDir);
// Adds an in-memory scene to the installed scene files (installing them over the default assets folder when
// another source is in place). False for a name that cannot be a scene name.
bool RegisterSceneText(const std::string& name, const std::string& yamlText);
// Whether a name can be a scene file's name (no path parts, no NUL).
bool IsValidSceneName(const std::string& name);

}  // namespace engine
