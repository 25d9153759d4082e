/*
 * Tells a fixed asset from one chosen by language, and pairs each value with its name.
 */
#pragma once

#include "engine/registry/EnumNames.h"

enum class LocalizationMode : int { NotLocalized = 0, Localized = 1 };
inline constexpr engine::EnumName<LocalizationMode> LOCALIZATION_MODE_NAMES[] = {
    {LocalizationMode::NotLocalized, "NotLocalized"}, {LocalizationMode::Localized, "Localized"}};
