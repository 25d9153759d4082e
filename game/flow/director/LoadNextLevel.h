#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"

namespace engine {
class TypeRegistry;
}

class ProgressBar;

// The loading scene's driver: asks the director for the next step, shows the load's progress on the bar,
// allows the new scene to activate a short delay after it is ready, and watches that it really arrives.
class LoadNextLevel : public engine::Behaviour {
public:
    enum class LoadState : int { None = 0, Loading = 1, Delaying = 2, Done = 3 };
    static constexpr engine::EnumName<LoadState> LOAD_STATE_NAMES[] = {{LoadState::None, "None"},
                                                                       {LoadState::Loading, "Loading"},
                                                                       {LoadState::Delaying, "Delaying"},
                                                                       {LoadState::Done, "Done"}};

    // A load that never reports ready is taken as ready after this long, with the bar at least this full.
    static constexpr float FAIL_SAFE_TIMEOUT = 43.0f;
    static constexpr float FAIL_SAFE_PROGRESS_ASSUMPTION = 0.975f;
    // How long the new scene may take to replace the loading scene once it was allowed to.
    static constexpr float ERROR_TIMEOUT = 20.0f;
    // The engine's progress while activation is held back.
    static constexpr float PROGRESS_DONE = 0.9f;

    LoadState state = LoadState::None;
    float delayForSeconds = 0.5f;
    float timeout = 0.0f;  // real-time deadline of the current step
    std::shared_ptr<engine::AsyncOperation> loadOperation;
    engine::Ref<ProgressBar> progressBar;
    bool showCursor = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLoading(float now);
    void UpdateDone(float now);
    std::string TargetText() const;

    std::string targetAtStart;   // the target as it was before this pass's step started
    std::string requestedScene;  // the scene the director was asked to load in this pass, if any
    bool askedForMenu = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
