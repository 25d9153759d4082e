#pragma once

#include "engine/registry/EnumNames.h"

// What kind of flying scenery a flyer is; its sound follows only flyers of its own kind.
enum class FowlType : int { None = 0, Hat = 1, ChessPiece = 2 };
inline constexpr engine::EnumName<FowlType> FOWL_TYPE_NAMES[] = {
    {FowlType::None, "None"}, {FowlType::Hat, "Hat"}, {FowlType::ChessPiece, "ChessPiece"}};
