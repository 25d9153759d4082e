#include "game/ui/HUDController.h"

#include "game/flow/TimeManager.h"

bool HUDController::PlayerLock() const { return TimeManager::FastForward() || isPauseButtonDown; }
