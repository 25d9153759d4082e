#include "game/flow/GlobalVariables.h"

bool GlobalVariables::isAndroidTV = false;
