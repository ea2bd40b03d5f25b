// The characters of the move notation (GBK, one character each).
#pragma once

#include "chess/board.h"

namespace chess {

// "车", "马", "相"/"象", "仕"/"士", "帅"/"将", "炮", "兵"/"卒"; "" for no piece.
const char* PieceName(Side side, PieceKind kind);
// Numbers 1 to 9 in the side's set: red's Chinese numerals, black's
// full-width digits; "" outside 1 to 9.
const char* NotationNumber(Side side, int number);

inline constexpr const char* kWordFront = "前";
inline constexpr const char* kWordMiddle = "中";
inline constexpr const char* kWordRear = "后";
inline constexpr const char* kWordAdvance = "进";
inline constexpr const char* kWordRetreat = "退";
inline constexpr const char* kWordSideways = "平";

}  // namespace chess
