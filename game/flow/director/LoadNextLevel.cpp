/*
 * Runs a loading screen as a small state machine: Start asks the director for the next scene and
 * keeps its load operation, Loading feeds the progress bar, Delaying holds the finished scene back
 * for a while, and Done watches for a scene that never takes over. One timeout field serves all
 * states, so each change of state sets it anew. Times are real time.
 */
#include "game/flow/director/LoadNextLevel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/splash/ProgressBar.h"

namespace {

std::string DirectorTarget(const SceneManager* director) {
    if (!director) return {};
    // A scene named directly wins over the target level; an empty text means that no target is
    // known.
    if (!director->TargetScene.empty()) return director->TargetScene;
    if (director->TargetLevel) return director->TargetLevel->ToString();
    return {};
}

}  // namespace

void LoadNextLevel::Start() {
    showCursor = engine::Cursor::Visible();
    engine::Cursor::SetVisible(false);
    state = LoadState::Loading;
    timeout = engine::Time::RealtimeSinceStartup() + FAIL_SAFE_TIMEOUT;
    SceneManager* director = SceneManager::Instance();
    // Taken before the request, so that error messages still have a name if the director has none
    // later.
    targetAtStart = DirectorTarget(director);
    director->LoadNextLevel();
    requestedScene = director->RequestedScene;
    loadOperation = director->LoadOperation;
    progressBar = GetGameObject()->GetComponent<ProgressBar>();
}

void LoadNextLevel::Update() {
    const float now = engine::Time::RealtimeSinceStartup();
    switch (state) {
        case LoadState::Loading: UpdateLoading(now); break;
        case LoadState::Delaying:
            if (now >= timeout) {
                // Lets the loaded scene replace this one; if that works, Done is cut short by this
                // object's destruction.
                if (loadOperation) loadOperation->SetAllowSceneActivation(true);
                timeout = now + ERROR_TIMEOUT;
                state = LoadState::Done;
            }
            break;
        case LoadState::Done: UpdateDone(now); break;
        case LoadState::None: break;
    }
}

void LoadNextLevel::UpdateLoading(float now) {
    // Without an operation there is nothing to wait for, so the state moves on and UpdateDone
    // deals with the failure.
    bool ready = !loadOperation;
    if (loadOperation) {
        // Shifts the scale so that an operation at PROGRESS_DONE, where it counts as loaded, gives
        // a full 1.
        float p = loadOperation->Progress() + 1.0f - PROGRESS_DONE;
        if (p >= 1.0f || loadOperation->IsDone() || now >= timeout) {
            // After a timeout the bar still jumps to at least the assumed progress, and never
            // beyond 1.
            p = std::clamp(std::max(p, FAIL_SAFE_PROGRESS_ASSUMPTION), 0.0f, 1.0f);
            ready = true;
        }
        if (ProgressBar* bar = progressBar.Get()) bar->targetProgress = p;
    }
    if (ready) {
        state = LoadState::Delaying;
        timeout = now + delayForSeconds;
    }
}

void LoadNextLevel::UpdateDone(float now) {
    if (now < timeout) return;
    if (!loadOperation) {
        // Nothing was started that could replace this scene: report it and go to the main menu, once.
        if (askedForMenu) return;
        askedForMenu = true;
        engine::Logger::Error("Loading " + TargetText() + " failed.");
        SceneManager::Instance()->LoadMenu();
        return;
    }
    // Activation was already allowed, yet this scene is still here after the waiting time, so the
    // program is ended.
    if (loadOperation->AllowSceneActivation()) {
        engine::Logger::Error("Loading " + TargetText() + " failed.");
        engine::Application::Quit(engine::ExitStatus::SceneFailed);
        timeout = now + ERROR_TIMEOUT;  // one report, not one per frame until the program ends
    } else {
        engine::Logger::Error("Scene activation for " + TargetText() + " failed.");
        // Allows the activation again and grants another waiting period before the next check.
        loadOperation->SetAllowSceneActivation(true);
        timeout = now + ERROR_TIMEOUT;
    }
}

std::string LoadNextLevel::TargetText() const {
    // The scene this pass asked for is what failed (a level's cutscene, not the level that follows it).
    if (!requestedScene.empty()) return requestedScene;
    // Uses Existing and not Instance, and DirectorTarget accepts a null director.
    std::string text = DirectorTarget(SceneManager::Existing());
    if (text.empty()) text = targetAtStart;
    return text.empty() ? "unknown scene" : text;
}

void LoadNextLevel::OnDestroy() {
    // The cursor comes back only if it was visible before Start hid it.
    if (showCursor) engine::Cursor::SetVisible(true);
}

void LoadNextLevel::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<LoadState>("LoadNextLevel.LoadState", LOAD_STATE_NAMES);
    registry.Register<LoadNextLevel, Behaviour>("LoadNextLevel")
        .Field("delayForSeconds", &LoadNextLevel::delayForSeconds);
}
