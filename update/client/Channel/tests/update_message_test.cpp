/*
 * Checks the byte layout of the update blocks and the delivery of events by MsgDispatcher. Cases
 * returns a table in which each row can encode a sample, check its fields at fixed offsets and
 * decode it again; one test runs every row and then damages the block's size in three ways. The
 * offsets are plain numbers, so a moved or resized field fails here. The dispatcher test needs no
 * second thread: it posts events and then pumps its own queue.
 */
#include "update/channel/UpdateMessage.h"
#include "update/channel/MsgDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace update;

// Does no bounds check, so the block's size must be verified first. Copying with memcpy avoids an
// unaligned read.
int32_t At(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);  // the test machine is little-endian
  return value;
}
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
  const char* begin = reinterpret_cast<const char*>(bytes.data() + offset);
  // Stops at the first zero or at the field's width, so a text that fills its array without a
  // terminator is still read within it.
  return std::string(begin, strnlen(begin, width));
}

// One row of the table: id and size are the expected header words. decodesBack also reports a
// refused decode as false, so it serves for the damaged blocks too.
struct BlockCase {
  const char* name;
  int32_t id;
  int32_t size;
  std::function<std::vector<uint8_t>()> encode;
  std::function<void(const std::vector<uint8_t>&)> checkBytes;
  std::function<bool(const std::vector<uint8_t>&)> decodesBack;
};

// Exactly as long as the address array, which leaves no room for a terminator.
const std::string kLongAddress(1024, 'h');

std::vector<BlockCase> Cases() {
  return {
      {"add server", 12817, 1040,
       [] {
         // The size is 8 bytes of header + 1024 of address + two numbers of 4 = 1040.
         AddServerMessage m;
         // The three extra characters must be cut off without spilling into the type field behind
         // them.
         m.address.Set(kLongAddress + "cut");
         m.type = 3;
         m.ping = 262144;
         return EncodeUpdateMessage(m);
       },
       [](const auto& b) {
         // Compared over the full width because no zero byte ends this text.
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[8]), 1024), kLongAddress);
         EXPECT_EQ(At(b, 1032), 3);
         EXPECT_EQ(At(b, 1036), 262144);
       },
       [](const auto& b) {
         AddServerMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.address.Get() == kLongAddress && m.ping == 262144;
       }},
      {"update package", 12818, 3596,
       [] {
         // 8 + 4 + 2 * 256 + 3 * 1024 = 3596; the numbers and texts follow each other without
         // gaps.
         UpdatePackageMessage m;
         m.serverType = 2;
         m.title.Set("斗地主");
         m.key.Set("ddz");
         m.installFolder.Set("Games\\ddz\\");
         m.netPath.Set("Update/Games/ddz/");
         m.localFolder.Set("Update\\ddz\\");
         return EncodeUpdateMessage(m);
       },
       [](const auto& b) {
         EXPECT_EQ(At(b, 8), 2);
         EXPECT_EQ(TextAt(b, 12, 256), "斗地主");
         EXPECT_EQ(TextAt(b, 268, 256), "ddz");
         EXPECT_EQ(TextAt(b, 524, 1024), "Games\\ddz\\");
         EXPECT_EQ(TextAt(b, 1548, 1024), "Update/Games/ddz/");
         EXPECT_EQ(TextAt(b, 2572, 1024), "Update\\ddz\\");
       },
       [](const auto& b) {
         UpdatePackageMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.localFolder.Get() == "Update\\ddz\\";
       }},
      {"package result", 12819, 1548,
       [] {
         // 8 + 2 * 256 + 4 + 1024 = 1548, with the outcome at 520 between the key pair and the
         // text.
         PackageResultMessage m;
         m.key.Set("ddz");
         m.title.Set("t");
         m.outcome = 2;
         m.text.Set("任务被用户取消");
         return EncodeUpdateMessage(m);
       },
       [](const auto& b) {
         EXPECT_EQ(TextAt(b, 8, 256), "ddz");
         EXPECT_EQ(TextAt(b, 264, 256), "t");
         EXPECT_EQ(At(b, 520), 2);
         EXPECT_EQ(TextAt(b, 524, 1024), "任务被用户取消");
       },
       [](const auto& b) {
         PackageResultMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.outcome == 2 && m.key.Get() == "ddz";
       }},
      {"install lobby", 12820, 4128,
       [] {
         // The same layout as the update package up to 3596, then three numbers and two texts of
         // 260: 3596 + 12 + 520 = 4128.
         InstallLobbyMessage m;
         m.serverType = 1;
         m.title.Set("大厅更新包");
         m.key.Set("Lobby");
         m.netPath.Set("Update/Lobby/");
         m.localFolder.Set("Update\\Lobby\\");
         m.kind = 1;
         m.mode = 2;
         m.stayOpen = 0;
         m.packageName.Set("p");
         m.lobbyPath.Set("\\work\\Lobby");
         return EncodeUpdateMessage(m);
       },
       [](const auto& b) {
         EXPECT_EQ(At(b, 8), 1);
         EXPECT_EQ(TextAt(b, 12, 256), "大厅更新包");
         EXPECT_EQ(TextAt(b, 268, 256), "Lobby");
         // This folder was not set above, yet it keeps its full width and reads as empty.
         EXPECT_EQ(TextAt(b, 524, 1024), "");
         EXPECT_EQ(TextAt(b, 1548, 1024), "Update/Lobby/");
         EXPECT_EQ(At(b, 3596), 1);
         EXPECT_EQ(At(b, 3600), 2);
         EXPECT_EQ(At(b, 3604), 0);
         EXPECT_EQ(TextAt(b, 3608, 260), "p");
         EXPECT_EQ(TextAt(b, 3868, 260), "\\work\\Lobby");
       },
       [](const auto& b) {
         InstallLobbyMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.mode == 2 && m.lobbyPath.Get() == "\\work\\Lobby";
       }},
      {"lobby status", 12821, 1036,
       [] {
         LobbyStatusMessage m;
         m.outcome = 1;
         m.text.Set("失败");
         return EncodeUpdateMessage(m);
       },
       [](const auto& b) {
         EXPECT_EQ(At(b, 8), 1);
         EXPECT_EQ(TextAt(b, 12, 1024), "失败");
       },
       [](const auto& b) {
         LobbyStatusMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.outcome == 1;
       }},
      {"close", 12822, 12, [] { return EncodeUpdateMessage(CloseMessage{7}); },
       [](const auto& b) { EXPECT_EQ(At(b, 8), 7); },
       [](const auto& b) {
         CloseMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.value == 7;
       }},
      {"window pos", 12823, 32,
       [] { return EncodeUpdateMessage(WindowPosMessage{0, -1, -1, -1, -1, 0x43}); },
       [](const auto& b) {
         // The whole block as eight words, header included: the size of 32 and the id come before
         // the six fields.
         const int32_t words[] = {32, 12823, 0, -1, -1, -1, -1, 0x43};
         for (size_t i = 0; i < 8; ++i) EXPECT_EQ(At(b, 4 * i), words[i]) << i;
       },
       [](const auto& b) {
         WindowPosMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.flags == 0x43 && m.height == -1;
       }},
      {"key case", 12824, 12, [] { return EncodeUpdateMessage(KeyCaseMessage{1}); },
       [](const auto& b) { EXPECT_EQ(At(b, 8), 1); },
       [](const auto& b) {
         KeyCaseMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.value == 1;
       }},
      {"value", 12825, 12, [] { return EncodeUpdateMessage(SendValueMessage{-5}); },
       [](const auto& b) { EXPECT_EQ(At(b, 8), -5); },
       [](const auto& b) {
         SendValueMessage m;
         return DecodeUpdateMessage(b.data(), b.size(), &m) && m.value == -5;
       }},
  };
}

// A block is accepted only if its real length and the size in its first word are both right, so
// each row is tried intact, one byte short, one byte long and with a false size word.
TEST(UpdateMessageTest, EveryBlockHasItsFieldsAtTheirOffsets) {
  for (const BlockCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = c.encode();
    // Stops here on a wrong size, because the offset checks below index the bytes without testing
    // bounds.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(c.size));
    EXPECT_EQ(At(bytes, 0), c.size);
    EXPECT_EQ(At(bytes, 4), c.id);
    EXPECT_EQ(UpdateMessageId(bytes.data(), bytes.size()), c.id);
    c.checkBytes(bytes);
    EXPECT_TRUE(c.decodesBack(bytes));

    std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(c.decodesBack(shorter));
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(c.decodesBack(longer));
    std::vector<uint8_t> lying = bytes;
    // Flips one bit of the size word and leaves the real length alone: 12 turns into 8, and 1040
    // into 1044.
    lying[0] ^= 4;
    EXPECT_FALSE(c.decodesBack(lying));
  }
}

TEST(UpdateMessageTest, ATextFillingItsArrayIsReadBoundedToIt) {
  FixedText<4> text;
  text.Set("abcdef");
  // Four characters fill the array completely, so Get must stop at its width and not search for a
  // zero.
  EXPECT_EQ(text.Get(), "abcd");
  text.Set("x");
  EXPECT_EQ(text.Get(), "x");
  // A shorter text must be ended by a zero, or "bcd" from the longer one would still be read.
  EXPECT_EQ(text.bytes[1], 0);
  // One byte short of the two header words, so there is no id to read.
  EXPECT_EQ(UpdateMessageId("1234567", 7), 0);
}

// Needs no lock: the handlers run inside Pump, on the test's own thread.
class DispatchRecorder : public MsgDispatcher::Target {
 public:
  void OnChannelData(const std::string& block, uint32_t tag) override {
    // Throws before recording, so this event leaves no trace in the list.
    if (block == "throw") throw std::runtime_error("handler failed");
    seen.push_back("data:" + block + "/" + std::to_string(tag));
  }
  void OnChannelConnected(uint32_t processId, uint32_t tag) override {
    seen.push_back("connected:" + std::to_string(processId) + "/" + std::to_string(tag));
  }
  void OnChannelError(uint32_t error, uint32_t tag) override {
    seen.push_back("error:" + std::to_string(error) + "/" + std::to_string(tag));
  }
  void OnDispatcherMessage(UINT message, WPARAM, LPARAM) override {
    // Other window messages come through this handler as well, so only the number posted by the
    // test is recorded.
    if (message == 6368) seen.push_back("6368");
  }
  std::vector<std::string> seen;
};

// Takes the messages of all windows of this thread and returns once the queue is empty, where
// GetMessage would block.
void Pump() {
  MSG message{};
  while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

TEST(MsgDispatcherTest, EventsArriveInOrderOnTheWindowsThread) {
  // Declared before the dispatcher and so destroyed after it, as the dispatcher keeps a pointer to
  // it.
  DispatchRecorder recorder;
  MsgDispatcher dispatcher(&recorder);
  ASSERT_TRUE(dispatcher.Create());
  const HWND window = dispatcher.window();
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  EXPECT_STREQ(name, "MsgDispatcherWnd");
  GetWindowTextA(window, name, sizeof name);
  EXPECT_STREQ(name, "Kestra.PatchManager");
  // WindowProc finds its way back to the dispatcher through this property.
  EXPECT_EQ(GetPropPtrA(window, "MsgDispatchPtr"), &dispatcher);
  EXPECT_FALSE(IsWindowVisible(window));

  dispatcher.PostConnected(4000, 1);
  dispatcher.PostData("throw", 5);
  dispatcher.PostData("abc", 3, 2);
  dispatcher.PostError(109);
  PostMessageA(window, 6368, 0, 0);
  Pump();
  // Five messages were posted but four are recorded: the throwing one is dropped, and those behind
  // it still arrive in order. The error was posted without a tag and shows 0.
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"connected:4000/1", "data:abc/2", "error:109/0", "6368"}));

  dispatcher.PostData("never handled", 13);  // freed with the window
  dispatcher.Destroy();
  EXPECT_FALSE(IsWindow(window));
  // Pumping again shows that the data still queued at Destroy is not delivered afterwards; the
  // count stays at 4.
  Pump();
  EXPECT_EQ(recorder.seen.size(), 4u);
}

}  // namespace
