#pragma once

// What kind of flying scenery a flyer is; its sound follows only flyers of its own kind.
enum class FowlType : int { None = 0, Hat = 1, ChessPiece = 2 };
