// Fuzz target: the input as a replay file; a file that loads holds exactly
// its frames, each in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "billiards/game/messages.h"
#include "billiards/game/replay_file.h"
#include "platform/fuzz/fuzz.h"

using namespace billiards;
using namespace billiards::game;

// Checks that whatever DecodeReplay accepts agrees with its own header and length and holds only
// playable frames. The seeds are files of one and two frames made by EncodeReplay, so mutation
// starts from input that gets past the version and length checks.
std::vector<std::string> FuzzSeeds() {
  ReplayFrame frame;
  frame.shot = ShotParams{526, 223, 0, 0, 100.0f, 0};
  frame.balls.balls[0] = {227, 223, 1};
  ReplayHeader header;
  header.name1 = "练习";
  const std::vector<std::uint8_t> one = EncodeReplay(header, {frame});
  const std::vector<std::uint8_t> two = EncodeReplay(header, {frame, frame});
  return {std::string(one.begin(), one.end()), std::string(two.begin(), two.end())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  if (DecodeReplay(data, size, &header, &frames) != kReplayLoaded) return 0;
  // The length must match with no bytes left over: two frames need 92 + 2 x 172 = 436 bytes.
  if (frames.size() != header.frameCount || size != kReplayHeaderSize + kReplayFrameSize * frames.size())
    std::abort();
  for (const ReplayFrame& frame : frames) {
    if (frame.shooter > 1 || !IsPlayableShot(frame.shot) || !IsPlayableBalls(frame.balls)) std::abort();
  }
  return 0;
}
