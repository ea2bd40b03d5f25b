// What the game seat pushes of the voice and video set-up: the face frame
// answer (11259) a test hands to a running session.
#pragma once

#include <cstdint>
#include <string>

#include "peers/cues.h"

namespace peers {

struct FaceFramePush {
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t id_high = 0;  // area id
  uint32_t id_low = 0;   // number id
  uint32_t size_code = 0;
  std::string text;      // with the stream's length prefix on the wire
};

// The 11259 body: five u32 words, then the text with its length prefix.
Bytes EncodeFaceFrame(const FaceFramePush& push);
// Hands the session an 11259 of the face frame.
void PushFaceFrame(RoomCues& cues, const FaceFramePush& push);

}  // namespace peers
