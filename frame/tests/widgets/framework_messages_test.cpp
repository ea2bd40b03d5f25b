// The framework's inner messages without a game view and without panels
// (a framework that was never created), and the chat texts bounded to their
// fields.
#include "frame/core/framework_bodies.h"
#include "frame/core/chat_text.h"
#include "frame/framework/game_framework.h"
#include "kernel_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace frame {
namespace {

class Probe : public GameFramework {
 public:
  Probe() : GameFramework(FrameworkContext{}) {}
  using GameFramework::OnGamePayload;
  std::vector<std::string> texts;

 protected:
  void AppendFrameworkText(uint32_t colour, const char* text) override {
    char c[16];
    std::snprintf(c, sizeof c, "%08x ", colour);
    texts.push_back(c + std::string(text));
  }
};

std::vector<uint8_t> PlayerInfo(uint32_t high, uint32_t low, const char* name) {
  std::vector<uint8_t> info(kGamePlayerInfoSize);
  std::memcpy(info.data(), &high, 4);
  std::memcpy(info.data() + 4, &low, 4);
  std::memcpy(info.data() + 8, name, std::strlen(name));
  return info;
}

std::vector<uint8_t> Chat(uint32_t colour, const std::string& speaker, const std::string& message) {
  ChatRecord record;
  record.colour = colour;
  std::memcpy(record.speaker, speaker.data(), std::min(speaker.size(), sizeof record.speaker - 1));
  std::memcpy(record.message, message.data(), std::min(message.size(), sizeof record.message - 1));
  uint8_t image[kChatRecordSize];
  EncodeChatRecord(record, image);
  return std::vector<uint8_t>(image, image + sizeof image);
}

class NoGameView : public engine::test::KernelWindow {
 protected:
  void SetUp() override {
    KernelWindow::SetUp();
    OpenLog();
  }
};

TEST_F(NoGameView, GameMessagesAreLoggedAndFrameworkMessagesStillAct) {
  Probe framework;
  const uint8_t bytes[3] = {1, 2, 3};
  framework.OnGamePayload(1024, bytes, 3);
  framework.OnGamePayload(0, bytes, 0);
  EXPECT_TRUE(Logged("PacketFromServer => ID:1024, SIZE:3"));
  EXPECT_TRUE(Logged("PacketFromServer => ID:0, SIZE:0"));
  EXPECT_FALSE(Logged("PacketFromServer => ID:1023"));

  // Players: 4 adds, 5 of an unknown player adds one with zero information.
  const std::vector<uint8_t> info = PlayerInfo(3, 2002, "abc");
  framework.OnGamePayload(4, info.data(), static_cast<uint16_t>(info.size()));
  const uint8_t status[10] = {3, 0, 0, 0, 0xA1, 0x0F, 0, 0, 2, 0};  // 3:4001, status 2
  framework.OnGamePayload(5, status, sizeof status);
  Player* p = nullptr;
  ASSERT_EQ(framework.GetPlayer(2002, 3, &p), 1);
  EXPECT_STREQ(p->GetNickname(), "abc");
  ASSERT_EQ(framework.GetPlayer(4001, 3, &p), 1);
  EXPECT_STREQ(p->GetNickname(), "");
  EXPECT_EQ(p->GetGameStatus(), 2);
  // Player events without a game view do nothing; a short body reads as zeros.
  for (uint16_t id : {6, 8, 9, 12, 13, 14, 1023}) framework.OnGamePayload(id, bytes, 3);

  // Flags 10 and 11.
  framework.OnGamePayload(10, nullptr, 0);
  EXPECT_TRUE(framework.leave_refused());
  framework.OnGamePayload(11, nullptr, 0);
  EXPECT_FALSE(framework.leave_refused());

  // Chat: the line goes to the chat output; a record above 331 bytes is dropped.
  std::vector<uint8_t> chat = Chat(0xFF00FF00, "x", "&lt;i&gt;");
  framework.OnGamePayload(1, chat.data(), static_cast<uint16_t>(chat.size()));
  chat.push_back(0);
  framework.OnGamePayload(1, chat.data(), static_cast<uint16_t>(chat.size()));
  EXPECT_EQ(framework.texts, (std::vector<std::string>{"ff00ff00 x:&lt;i&gt;"}));

  // Nothing is sent without the own player; without a socket nothing goes out.
  EXPECT_EQ(framework.SendChat(0, "hi"), 1);
  EXPECT_EQ(framework.SendGameData(1025, bytes, 3), -1);
}

TEST(ChatTexts, BoundedToTheirFields) {
  const std::string wide(62, '\xB0');  // 31 double-byte characters
  const struct {
    const char* name;
    std::string got;
    std::string expected;
  } cases[] = {
      {"speaker alone", SpeakerText("甲", nullptr), "甲说"},
      {"speaker and target", SpeakerText("甲", "乙"), "甲对乙说"},
      // 62 + 2 ("对") would pass 63 bytes: cut before the character.
      {"long names", SpeakerText(wide.c_str(), "乙"), wide},
      {"odd room", SpeakerText(("a" + wide).c_str(), nullptr), "a" + wide},
      {"edit entities", ChatEditEntities("a<b>c"), "a&lt;b&gt;c"},
      {"entities back", ChatEntitiesToText("a&lt;b&gt;&amp;"), "a<b>&amp;"},
      {"received, no speaker", ReceivedChatLine("", "a&lt;b"), "a&lt;b"},
      {"received, markup", ReceivedChatLine("<b>", "\"x\""), "&lt;b&gt;:&quot;x&quot;"},
      {"cut before an entity", CutEscapedText("ab&lt;c", 4), "ab"},
      {"cut after an entity", CutEscapedText("ab&lt;c", 6), "ab&lt;"},
      {"cut before a double-byte character", CutEscapedText("ab\xB0\xA1", 3), "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;

  // A long line of markup keeps 1023 bytes and no broken entity.
  const std::string line = ReceivedChatLine(std::string(63, '<').c_str(), std::string(255, '>').c_str());
  EXPECT_LE(line.size(), kChatLineBytes - 1);
  // 63 "&lt;", the colon, then whole "&gt;" entities.
  EXPECT_EQ((line.size() - 63 * 4 - 1) % 4, 0u) << line.substr(line.size() - 8);
  EXPECT_EQ(line.substr(line.size() - 4), "&gt;");
}

}  // namespace
}  // namespace frame
