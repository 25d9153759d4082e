#pragma once

#include "game/common/Script.h"

// Carried by some scenes; does nothing (fast forward itself is TimeManager's).
class FastForward : public Script {};
