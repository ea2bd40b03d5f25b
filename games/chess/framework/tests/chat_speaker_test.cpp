// Speaker texts: the target form and its cut when sending, and a received
// speaker checked against the sender at the table.
#include "chess/framework/chat_speaker.h"

#include <gtest/gtest.h>

namespace chess::framework {
namespace {

TEST(ChatSpeaker, Outgoing) {
  const std::string bob = "Bob";
  EXPECT_EQ(OutgoingSpeaker("Tom", nullptr), "Tom说");
  EXPECT_EQ(OutgoingSpeaker("Tom", &bob), "Tom对Bob说");
  // Two long nicknames: cut to 63 bytes, never inside a double-byte character.
  const std::string own(40, 'a');
  const std::string target(21, 'b');  // 40 + 2 + 21 = 63: "说" is left out
  EXPECT_EQ(OutgoingSpeaker(own, &target), own + "对" + target);
  const std::string shorter(20, 'b');  // 40 + 2 + 20 + 2 = 64: the cut would split "说"
  std::string cut = OutgoingSpeaker(own, &shorter);
  EXPECT_EQ(cut.size(), 62u);
  EXPECT_EQ(cut, own + "对" + shorter);
  EXPECT_LE(OutgoingSpeaker(std::string(63, 'x'), &bob).size(), kMaxSpeakerBytes);
}

TEST(ChatSpeaker, Shown) {
  const std::string tom = "Tom";
  struct Case {
    uint32_t bid, nid;
    const char* speaker;
    const std::string* sender;
    const char* shown;
  } cases[] = {
      {1, 2, "Tom说", &tom, "Tom说"},
      {1, 2, "Tom对Bob说", &tom, "Tom对Bob说"},
      {1, 2, "系统管理员说", &tom, "Tom说"},   // another name for a player at the table
      {1, 2, "", &tom, "Tom说"},
      {0, 0, "系统公告", nullptr, "系统公告"},  // the server's notices as they come
      {0, 0, "系统公告", &tom, "系统公告"},
      {1, 9, "Ann说", nullptr, "Ann说"},       // not at the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownSpeaker(c.bid, c.nid, c.speaker, c.sender), c.shown) << c.speaker;
  }
}

}  // namespace
}  // namespace chess::framework
