// SendPanelNotify reaches the host window synchronously with the record.
#include "panel/SendPanelNotify.h"

#include "panel/GameServerEntry.h"
#include "platform/kernel/desktop.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

struct Received {
  WPARAM source;
  PanelNotifyRecord record;
};
std::vector<Received> g_received;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kPanelNotifyMessage) {
    g_received.push_back({wparam, *reinterpret_cast<const PanelNotifyRecord*>(lparam)});
    return 77;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class SendPanelNotifyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char folder[] = "/tmp/panel-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    desktop_ = folder;
    setenv(platform::kEnvDesktop, folder, 1);
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "PanelNotifyRecorder";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(desktop_); }
  static inline std::string desktop_;
};

TEST_F(SendPanelNotifyTest, DeliversSourceAndRecordSynchronously) {
  HWND host = CreateWindowExA(0, "PanelNotifyRecorder", "host", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  HWND panel = CreateWindowExA(0, "PanelNotifyRecorder", "panel", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(host, 0u);
  ASSERT_NE(panel, 0u);
  g_received.clear();
  EXPECT_EQ(SendPanelNotify(host, panel, 0x5003, 1, 0xFFFFFFFFu), 77);
  EXPECT_EQ(SendPanelNotify(host, panel, 0x2003, 42, 0), 77);
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[0].source, static_cast<WPARAM>(panel));
  EXPECT_EQ(g_received[0].record.code, 0x5003u);
  EXPECT_EQ(g_received[0].record.a, 1u);
  EXPECT_EQ(g_received[0].record.b, 0xFFFFFFFFu);
  EXPECT_EQ(g_received[1].record.code, 0x2003u);
  EXPECT_EQ(g_received[1].record.a, 42u);
  DestroyWindow(panel);
  DestroyWindow(host);
}

TEST(GameServerEntry, CopiesKeepEveryField) {
  GameServerEntry e{1, 2, 3, 4, 8000, "127.0.0.1", "服务器", "script"};
  GameServerEntry copy = e;
  EXPECT_EQ(copy, e);
  copy.host = "other";
  EXPECT_NE(copy, e);
}

}  // namespace
