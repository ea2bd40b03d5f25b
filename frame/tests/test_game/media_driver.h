// The test game's voice and video part: commands the test appends to the
// file named by FRAME_TEST_COMMANDS (run on the next frame), the SDK
// stand-in's calls and the video panels' state written to the record, and
// the panel placement the game view answers (FRAME_TEST_PLACEMENT).
#pragma once

#include <cstdint>

namespace frame {
class GameFramework;
struct VideoPanelPlacement;
}  // namespace frame

namespace test_game {

using RecordFn = void (*)(const char* format, ...);

// Before the engine starts: FRAME_TEST_SCREEN="width,height" sizes the
// headless screen and its work area.
void PrepareScreen();
// Every frame: the new commands, then what changed.
void DriveMedia(frame::GameFramework* framework, RecordFn record);
// FRAME_TEST_PLACEMENT "x,y,mode,visible" for every panel; unset: no answer.
int AnswerPlacement(uint32_t low, uint32_t high, frame::VideoPanelPlacement* out);

}  // namespace test_game
