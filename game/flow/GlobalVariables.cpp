/*
 * Holds the static television flag and puts it back to false on reset.
 */
#include "game/flow/GlobalVariables.h"

bool GlobalVariables::isAndroidTV = false;

void GlobalVariables::ResetStatics() { isAndroidTV = false; }
