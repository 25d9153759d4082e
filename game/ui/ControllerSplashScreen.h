#pragma once

#include "engine/core/Behaviour.h"

// Marks the controller splash screen's object in scene data; it does nothing itself.
class ControllerSplashScreen : public engine::Behaviour {};
