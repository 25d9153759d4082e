#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace Corvane::Launcher {

class IDownloadable;
class LauncherModel;
class Visual;

// The shared lookup into the root document's icon table. The launcher view owns one instance and initialises it
// once the root is in; lookups made before then wait for it. After Dispose (and before the next Initialize) a
// lookup gives nothing.
class IconUtility {
public:
    IconUtility() = default;
    IconUtility(const IconUtility&) = delete;
    IconUtility& operator=(const IconUtility&) = delete;
    ~IconUtility();

    engine::Task<void> Initialize(std::shared_ptr<LauncherModel> model);
    void Dispose();

    // The icon under the key; none for a key the table lacks.
    static engine::Task<std::shared_ptr<Visual>> GetIcon(std::string key);
    // The item's own icon key, else the one its link gives ("video", "app-store", "play-store", "steam", "epic",
    // "link").
    static engine::Task<std::shared_ptr<Visual>> GetIcon(const IDownloadable& downloadable);
    // A new empty table that lookups wait on; before the first scene.
    static void Reset();

private:
    bool disposed_ = false;
};

}  // namespace Corvane::Launcher
