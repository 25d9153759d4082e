#include "game/registration/Registrations.h"

#include "game/level/EndSceneDoor.h"
#include "game/level/EndSceneEntityMovement.h"
#include "game/level/EndScenePlayerMovement.h"
#include "game/level/EndSceneSleepwalker.h"
#include "game/ui/Credits.h"
#include "game/ui/Credits3D.h"
#include "game/ui/CutSceneGUI.h"
#include "game/ui/CutsceneAudio.h"
#include "game/ui/CutsceneHandler.h"
#include "game/ui/CutsceneMoviePlayer.h"
#include "game/ui/HUDController.h"
#include "game/ui/ImageSwapper.h"
#include "game/ui/IngameControllerMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/KeyGUI.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PlayMovieTexture.h"
#include "game/ui/RotateButton.h"
#include "game/ui/ScenePart.h"
#include "game/ui/SoundButtonBinding.h"
#include "game/ui/ToggleImage.h"
#include "game/ui/VirtualControllerBinding.h"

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
    CutsceneMoviePlayer::RegisterType(r);
    PlayMovieTexture::RegisterType(r);
    CutSceneGUI::RegisterType(r);
    Credits3D::RegisterType(r);
    Credits::RegisterType(r);
}

void RegisterCutscenes(engine::TypeRegistry& r) {
    ScenePart::RegisterType(r);
    CutsceneHandler::RegisterType(r);
    CutsceneAudio::RegisterType(r);
}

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
