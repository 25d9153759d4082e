/*
 * Registers the types for the level display, the cutscenes and the end scene, with one function
 * for each group. The registry passed in receives everything and nothing is kept between calls.
 * Several end-scene classes resemble ordinary character scripts in name but are C++ types of their
 * own, so registering one set does not bring in the other.
 */
#include "game/registration/Registrations.h"

#include "game/level/credits/EndSceneDoorAnimationHandler.h"
#include "game/level/credits/EndSceneDoorOpener.h"
#include "game/level/credits/EndSceneEntityMovement.h"
#include "game/level/credits/EndSceneGoalTrigger.h"
#include "game/level/credits/EndScenePlayerDespawnController.h"
#include "game/level/credits/EndScenePlayerMovement.h"
#include "game/level/credits/EndScenePlayerSpawnController.h"
#include "game/level/credits/EndSceneSleepwalkerAnimations.h"
#include "game/level/credits/EndSceneSleepwalkerState.h"
#include "game/level/credits/EndSceneWinCamera.h"
#include "game/ui/credits/Credits.h"
#include "game/ui/credits/Credits3D.h"
#include "game/ui/cutscenes/CutSceneGUI.h"
#include "game/ui/cutscenes/CutsceneAudio.h"
#include "game/ui/cutscenes/CutsceneHandler.h"
#include "game/ui/cutscenes/CutsceneMoviePlayer.h"
#include "game/ui/cutscenes/PlayMovieTexture.h"
#include "game/ui/cutscenes/ScenePart.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/hud/ImageSwapper.h"
#include "game/ui/hud/IngameControllerMenu.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/KeyGUI.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/hud/RotateButton.h"
#include "game/ui/hud/SoundButtonBinding.h"
#include "game/ui/hud/ToggleImage.h"
#include "game/ui/hud/VirtualControllerBinding.h"

namespace registration {

// The level HUD and its widgets, the in-game menu, the movie cutscene, the decision overlay and the credits rolls.
void RegisterHud(engine::TypeRegistry& r) {
    ImageSwapper::RegisterType(r);
    ToggleImage::RegisterType(r);
    SoundButtonBinding::RegisterType(r);
    VirtualControllerBinding::RegisterType(r);
    HUDController::RegisterType(r);
    PauseButton::RegisterType(r);
    KeyGUI::RegisterType(r);
    RotateButton::RegisterType(r);
    IngameMenu::RegisterType(r);
    IngameControllerMenu::RegisterType(r);
    // The cutscene folder is split over two functions: this class and the two after it are entered
    // here, while ScenePart, CutsceneHandler and CutsceneAudio wait for RegisterCutscenes. A
    // caller that wants the whole folder needs both.
    CutsceneMoviePlayer::RegisterType(r);
    PlayMovieTexture::RegisterType(r);
    CutSceneGUI::RegisterType(r);
    // Credits3D and Credits are separate types, and both belong to this function; RegisterEndScene
    // does not enter them, although its own headers sit in a credits folder too.
    Credits3D::RegisterType(r);
    Credits::RegisterType(r);
}

void RegisterCutscenes(engine::TypeRegistry& r) {
    ScenePart::RegisterType(r);
    CutsceneHandler::RegisterType(r);
    CutsceneAudio::RegisterType(r);
}

// Ten types for the ten headers of the level credits folder. A script added to that folder needs
// its include above and a line here before it is registered.
void RegisterEndScene(engine::TypeRegistry& r) {
    EndSceneEntityMovement::RegisterType(r);
    EndScenePlayerMovement::RegisterType(r);
    EndSceneSleepwalkerState::RegisterType(r);
    EndSceneSleepwalkerAnimations::RegisterType(r);
    EndSceneGoalTrigger::RegisterType(r);
    EndScenePlayerSpawnController::RegisterType(r);
    EndScenePlayerDespawnController::RegisterType(r);
    EndSceneDoorOpener::RegisterType(r);
    EndSceneDoorAnimationHandler::RegisterType(r);
    EndSceneWinCamera::RegisterType(r);
}

}  // namespace registration
