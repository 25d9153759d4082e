/*
 * Drives start-up as a small state machine over a list of initialisers. RunInitializers creates
 * the enabled instances, then RunFrom calls them in order until one returns an unfinished task;
 * from there either the task's continuation or the timeout in Update resumes with the next index.
 * Each outcome goes through OnAssetInitializerComplete, which takes the initialiser off the
 * pending list, and Update ends start-up once that list is empty. `owned` keeps the instances
 * after they finish, so indices and pointers stay valid.
 */
#include "core/assets/AssetManagerInitializer.h"

#include <algorithm>
#include <exception>

#include "core/assets/AssetManager.h"
#include "core/assets/AssetManagerData.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/assets/SceneMapping.h"
#include "core/updater/Updater.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Assets {
namespace {

using Code = AssetInitializationResult::AssetResultCode;

std::string NameOf(IAssetInitializer* initializer) {
    auto* object = dynamic_cast<engine::Object*>(initializer);
    if (!object) return "an initialiser";
    const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOf(object);
    return type ? type->name : std::string(object->TypeName());
}

std::string ErrorText(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the message is reached, as an exception_ptr gives no direct access to
        // what it holds.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

AssetManagerInitializer::AssetManagerInitializer() = default;

AssetManagerInitializer::~AssetManagerInitializer() {
    // The hooked lambda holds a bare `this`, so it must be gone from the Updater before the object
    // is.
    Utility::Updater::RemoveUpdateEvent(Utility::Updater::Handler::AnyWithKey(this));
}

void AssetManagerInitializer::Initialize() {
    if (step != InitializationStep::PreInitialization) return;
    step = InitializationStep::Initializing;
    RunInitializers();
    // Hooked even when the list could not be read: with nothing pending, the first Update then
    // moves on to Done.
    Utility::Updater::AddUpdateEvent(Utility::Updater::Handler::Callable([this] { Update(); }, this));
}

void AssetManagerInitializer::RunInitializers() {
    AssetInitializerLoadOrder order;
    std::string error;
    if (!AssetInitializerLoadOrder::FromResources(order, error)) {
        engine::Logger::Error("[AssetManager] Start-up runs no initialisers: " + error + ".");
        return;
    }
    for (const SerializedAssetInitializer& entry : order.Initializers()) {
        bool known = entry.HasType();
        if (!entry.Enabled()) continue;
        if (!known) {
            // Only initialiser types of the registry can run; nothing is loaded from elsewhere. A name the registry
            // does not know at all (an initialiser of another platform's build) is skipped without a word; a
            // registered type that is no initialiser is a mistake in the list.
            if (!engine::TypeRegistry::Get().TryFind(entry.AssemblyQualifiedTypeName())) continue;
            engine::Logger::Warning("[AssetManager] Initialiser \"" + entry.AssemblyQualifiedTypeName() +
                                    "\" is not a known initialiser type: skipped.");
            continue;
        }
        std::unique_ptr<IAssetInitializer> instance = entry.CreateInstance();
        if (!instance) {
            engine::Logger::Error("[AssetManager] Initialiser \"" + entry.AssemblyQualifiedTypeName() +
                                  "\" could not be created: skipped.");
            continue;
        }
        initializers.push_back(instance.get());
        owned.push_back(std::move(instance));
    }
    // All instances are pending before the first one runs, so an early finisher cannot leave the
    // list empty while others still wait for their turn.
    RunFrom(0);
}

void AssetManagerInitializer::RunFrom(size_t index) {
    // With three initialisers of which the second is slow, RunFrom(0) finishes index 0, sets
    // current to 1 and returns; the continuation later records index 1 and calls RunFrom(2).
    for (size_t i = index; i < owned.size(); ++i) {
        IAssetInitializer* initializer = owned[i].get();
        engine::Task<AssetInitializationResult> task;
        try {
            task = initializer->Initialize(AssetManager::Data());
        } catch (const std::exception& e) {
            OnAssetInitializerComplete(initializer, AssetInitializationResult(initializer, e.what(), Code::Failure));
            continue;
        }
        if (!task.Valid()) {
            OnAssetInitializerComplete(initializer,
                                       AssetInitializationResult(initializer, "it returned no task", Code::Failure));
            continue;
        }
        if (task.IsCompleted()) {
            OnTaskDone(i, task);
            continue;
        }
        // Wait for it; the next one starts only when this one has finished (or timed out).
        current = i;
        // This state is set before ContinueWith, so a continuation that runs at once already finds
        // it in place.
        waiting = true;
        currentStarted = engine::Time::RealtimeSinceStartup();
        std::weak_ptr<char> living = alive;
        task.ContinueWith([this, living, i, task] {
            // A finish is dropped when the sequencer is destroyed, when nothing is awaited any
            // more, or when another index is. If index 1 timed out and index 2 is now awaited,
            // waiting is true again, and only the comparison with current keeps the late finish of
            // 1 from starting 2 a second time.
            if (!living.lock() || !waiting || current != i) return;
            waiting = false;
            OnTaskDone(i, task);
            RunFrom(i + 1);
        });
        return;
    }
}

void AssetManagerInitializer::OnTaskDone(size_t index, const engine::Task<AssetInitializationResult>& task) {
    IAssetInitializer* initializer = owned[index].get();
    // A faulted task has no result to read, so its exception is turned into a Failure result.
    if (task.IsFaulted())
        OnAssetInitializerComplete(initializer,
                                   AssetInitializationResult(initializer, ErrorText(task.Exception()), Code::Failure));
    else OnAssetInitializerComplete(initializer, task.Result());
}

void AssetManagerInitializer::OnAssetInitializerComplete(IAssetInitializer* awaited,
                                                         const AssetInitializationResult& result) {
    results.push_back(result);
    if (result.status == Code::Failure)
        engine::Logger::Error("[AssetManager] Initialiser " + NameOf(awaited) + " failed: " + result.message);
    if (result.initializer != awaited)
        engine::Logger::Warning("[AssetManager] Initialiser " + NameOf(awaited) +
                                " reported a result for another initialiser; it counts as complete.");
    // The initialiser that was awaited is the one that completed, whatever its result names.
    auto it = std::find(initializers.begin(), initializers.end(), awaited);
    if (it != initializers.end()) initializers.erase(it);
}

void AssetManagerInitializer::Update() {
    // The limit is tested only here, so a stuck initialiser is given up at the first Update at or
    // after 10 seconds, not at the exact moment.
    if (waiting && engine::Time::RealtimeSinceStartup() - currentStarted >= INITIALIZER_TIMEOUT_SECONDS) {
        waiting = false;
        IAssetInitializer* stuck = owned[current].get();
        OnAssetInitializerComplete(
            stuck, AssetInitializationResult(stuck, "it did not finish within 10 seconds", Code::Failure));
        RunFrom(current + 1);
    }
    CheckForCompletion();
}

void AssetManagerInitializer::CheckForCompletion() {
    if (!initializers.empty()) return;
    // Unhooking makes completion a one-time step; a further Update would load the start scene
    // again.
    Utility::Updater::RemoveUpdateEvent(Utility::Updater::Handler::AnyWithKey(this));
    step = InitializationStep::Done;
    AssetManagerData* data = AssetManager::Data();
    LoadInitialScene(data ? data->ApplicationStartTarget() : nullptr);
}

void AssetManagerInitializer::LoadInitialScene(SceneMapping* target) {
    // Having no data record or no start target is a valid end: the step is already Done and no
    // scene is loaded.
    if (!target) return;
    if (AssetManager::DebugLogging()) engine::Logger::Info("[AssetManager] Loading the start scene " + target->Name());
    std::shared_ptr<SceneLoadOperation> operation = target->LoadSceneAsync(engine::LoadSceneMode::Single);
    if (operation) operation->SetAllowSceneActivation(true);
}

}  // namespace CorvaneCore::Assets
