#pragma once

#include "game/common/Script.h"

// A marker left in scene data; it does nothing.
class TestSize : public Script {};
