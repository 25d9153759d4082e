#pragma once

#include "engine/core/Behaviour.h"

// Carried by some scenes; does nothing.
class DebugStates : public engine::Behaviour {};
