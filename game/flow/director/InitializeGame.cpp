/*
 * Prepares the device, sign-in, input and sound in Start, then counts frames in Update until the
 * splash screen may load. Saved settings decide the virtual joystick and the sound. The skip
 * helpers are static and use none of this counting.
 */
#include "game/flow/director/InitializeGame.h"

#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/QualityManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/ui/input/ControllerHandler.h"

bool InitializeGame::SkipKeyPressed() {
    return engine::Input::GetKey(engine::KeyCode::Escape) || engine::Input::GetKey(engine::KeyCode::Space);
}

bool InitializeGame::SkipPressed() { return SkipKeyPressed() || ControllerHandler::Pause || ControllerHandler::Back; }

bool InitializeGame::IsAndroidTV() {
    // The UI-mode service exists only on the phone platform; here no device is a television.
    return false;
}

void InitializeGame::Start() {
    frame = 0;
    engine::Screen::SetSleepTimeout(engine::Screen::NEVER_SLEEP);
    QualityManager::EnsureExistence();
    AchievementManager::Instance()->ConnectUser();
    GlobalVariables::isAndroidTV = IsAndroidTV();
    // The first settings read makes the persistence manager.
    ControllerHandler::useVirtualJoystick = PersistenceManager::Configuration().GetBool(VIRTUAL_CONTROLLER_KEY, false);
    // The sound is toggled, not set, so this relies on it being on at this point; a missing key
    // counts as on and leaves it alone.
    if (!PersistenceManager::Configuration().GetBool(AUDIO_KEY, true)) AudioManager::ToggleSound();
    engine::Cursor::SetVisible(false);
}

void InitializeGame::Update() {
    ++frame;
    // With waitFrames 3 the third Update loads; with 0 the first does. The request repeats each
    // frame while this component still updates.
    if (frame >= waitFrames) SceneManager::Instance()->LoadSplashScreen();
}

void InitializeGame::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InitializeGame, Behaviour>("InitializeGame").Field("waitFrames", &InitializeGame::waitFrames);
}
