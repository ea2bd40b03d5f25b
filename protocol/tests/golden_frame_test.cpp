#include <gtest/gtest.h>

#include "common/aes_cfb_codec.h"
#include "protocol/frame.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/ids.h"
#include "nist_vector.h"

using protocol::testing::Bytes;
using protocol::testing::Hex;

TEST(GoldenFrames, EncryptVerAndReqKeyUnderTheNistKey) {
  SettingsScope scope(NistVectorSettings());
  AesCfbCodec codec;
  Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  ASSERT_TRUE(codec.SetKey(key.data(), 16));
  uint8_t frame[protocol::kMaxFrameSize];
  size_t n = protocol::BuildFrame(frame, 4, Protocol::V10::EncryptVer, &codec,
                                  [](PacketStream& out) { out.WriteU32(1); });
  EXPECT_EQ(Bytes(frame, frame + n), Hex("04 00 01 00 51 fe 67 cc"));
  n = protocol::BuildFrame(frame, 0, Protocol::V10::Encrypt::ReqKey, &codec, [](PacketStream&) {});
  EXPECT_EQ(Bytes(frame, frame + n), Hex("00 00 0b 00"));
  // A body beyond the frame's capacity throws before anything is built.
  EXPECT_THROW(protocol::BuildFrame(frame, 3, 1, &codec, [](PacketStream& out) { out.WriteU32(1); }),
               biosexception);
}
