/*
 * Packs a face frame as five 32-bit words followed by a length-prefixed text, and queues the
 * result as a room cue.
 */
#include "peers/game_media_pushes.h"

#include "protocol/packet_stream.h"
#include "protocol/v10/ids.h"

namespace peers {

Bytes EncodeFaceFrame(const FaceFramePush& push) {
  // Sized exactly: 20 bytes for the five words, then the text's prefix and bytes.
  Bytes body(20 + PacketStream::StringPrefixSize(push.text.size()) + push.text.size());
  PacketStream out = PacketStream::Writer(body.data(), body.size());
  out.WriteU32(push.first);
  out.WriteU32(push.second);
  out.WriteU32(push.id_high);
  out.WriteU32(push.id_low);
  out.WriteU32(push.size_code);
  out.WriteString(push.text.data(), push.text.size());
  return body;
}

void PushFaceFrame(RoomCues& cues, const FaceFramePush& push) {
  cues.Push(Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPPLAYERFACE_FRAME, EncodeFaceFrame(push));
}

}  // namespace peers
