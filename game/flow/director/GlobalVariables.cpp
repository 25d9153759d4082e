/*
 * Holds the television flag's storage and its reset to false.
 */
#include "game/flow/director/GlobalVariables.h"

bool GlobalVariables::isAndroidTV = false;

void GlobalVariables::ResetStatics() { isAndroidTV = false; }
