/*
 * Two-value switch with fixed integers, 0 for not localized and 1 for localized.
 */
#pragma once

enum class LocalizationMode : int { NotLocalized = 0, Localized = 1 };
