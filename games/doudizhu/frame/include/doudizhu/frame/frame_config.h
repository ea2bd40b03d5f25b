// FrameConfig: the game's frame parameter record, read by the engine
// start-up (window, loop, engine start record, resources) and by the game
// frame.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace doudizhu {

// One piece of the frame's back: a rectangle of a texture.
struct FrameBackPiece {
  char texture[260] = {};
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// The client's 14 pieces, all cut from "frame.MainWnd".
inline constexpr int kFrameBackPieceCount = 14;
extern const FrameBackPiece kFrameBackPieces[kFrameBackPieceCount];

struct FrameConfig {
  // Relative names are completed against the program folder.
  char configFile[260] = "Config.ini";
  char caption[260] = {};
  HICON icon = 0;
  HICON smallIcon = 0;
  HCURSOR cursor = 0;
  int32_t styleFlags = 10;  // minimise box and double clicks
  int32_t framesPerSecond = 30;
  int32_t titleBarHeight = 25;
  int32_t rightPanelWidth = 211;
  int32_t clientWidth = 800;
  int32_t clientHeight = 600;
  int32_t adWidth = 210;
  int32_t adHeight = 250;
  int32_t soundOn = 1;
  int32_t noLogFile = 0;
  int32_t console = 0;
  int32_t seatCount = 3;
  // The modeless loading dialog; 0 when there is none.
  HWND loadingWindow = 0;
  const FrameBackPiece* backPieces = nullptr;
  int32_t backPieceCount = 0;
};

}  // namespace doudizhu
