// The looks the board and the panels ask for, drawn for the tests and the
// probe program: tile faces of 30 kinds (large 37 x 41, small 8 x 10), the
// marker, the link pieces, the timer digits, buttons and the message panel, loaded into the manager.
#pragma once

namespace tilematch::client::test {

// Pixel sizes of the piece animations.
inline constexpr int kRowPieceW = 31, kRowPieceH = 8, kColumnPieceW = 8, kColumnPieceH = 35, kEndPieceSize = 24,
                     kCornerSize = 20, kPieceFrames = 4;

// Loads every look into the engine's resource manager (which must exist);
// false when one is refused.
bool LoadBoardLooks();

}  // namespace tilematch::client::test
