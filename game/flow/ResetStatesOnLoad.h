#pragma once

#include "engine/core/Behaviour.h"

// Carried by some scenes; does nothing.
class ResetStatesOnLoad : public engine::Behaviour {};
