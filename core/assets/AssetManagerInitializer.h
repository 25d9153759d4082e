#pragma once

#include <memory>
#include <vector>

#include "core/assets/AssetInitialization.h"

namespace CorvaneCore::Assets {

// The one start-up sequencer: reads the initialiser list, runs the enabled initialisers one after another and,
// at the first frame with none pending, marks the asset system done and loads the start scene, if any.
//
// Start-up never hangs and never fails silently: a missing or broken list, a missing data record, an initialiser
// that fails or reports for another, one that cannot be made, and one still pending after
// INITIALIZER_TIMEOUT_SECONDS of real time are each logged as an error (or a warning), and start-up goes on.
class AssetManagerInitializer {
public:
    enum class InitializationStep { PreInitialization = -1, Initializing = 0, Done = 1 };
    static constexpr float INITIALIZER_TIMEOUT_SECONDS = 10.0f;

    AssetManagerInitializer();
    ~AssetManagerInitializer();

    InitializationStep Step() const { return step; }
    // Pending initialisers (not completed yet).
    const std::vector<IAssetInitializer*>& Initializers() const { return initializers; }
    // Every result so far, in completion order.
    const std::vector<AssetInitializationResult>& Results() const { return results; }

    // Once: sets Initializing, runs the list up to the first initialiser that does not complete at once and hooks
    // the per-frame check to the Updater.
    void Initialize();
    void Update();

private:
    void RunInitializers();
    void RunFrom(size_t index);
    void OnTaskDone(size_t index, const engine::Task<AssetInitializationResult>& task);
    void OnAssetInitializerComplete(IAssetInitializer* awaited, const AssetInitializationResult& result);
    void CheckForCompletion();
    void LoadInitialScene(class SceneMapping* target);

    InitializationStep step = InitializationStep::PreInitialization;
    std::vector<std::unique_ptr<IAssetInitializer>> owned;
    std::vector<IAssetInitializer*> initializers;
    std::vector<AssetInitializationResult> results;
    size_t current = 0;        // the initialiser being awaited
    float currentStarted = 0;  // real time at its start
    bool waiting = false;
    std::shared_ptr<char> alive = std::make_shared<char>();
};

}  // namespace CorvaneCore::Assets
