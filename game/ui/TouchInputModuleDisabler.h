#pragma once

#include "engine/core/Behaviour.h"

// Marks the object of the on-screen controls in scene data; it does nothing itself.
class TouchInputModuleDisabler : public engine::Behaviour {};
