// The side panel's tests: a real room panel on the headless desktop (shown,
// 700 x 520, the CJK font pinned), a contact-service stand-in handed over
// with host code 2, an application whose main window is the host (the tips
// activate only while it is in front), players made in the panel's model,
// a recorder of what the panel window receives, and injected input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/afxwin.h"
#include "panel/ImSession.h"
#include "room_host.h"

namespace TableRoomOne {
class PlayerListView;
}

namespace room_test {

// The contact service: answers set by the test, calls recorded.
class StandInContacts : public IImSession {
 public:
  struct Call {
    std::string what;
    uint32_t area, number;
    std::string nickname;
  };
  int32_t IsFriend(uint32_t area, uint32_t number, const char* text) override {
    calls.push_back({"IsFriend", area, number, text ? text : ""});
    return is_friend;
  }
  int32_t IsBlacklisted(uint32_t area, uint32_t number, const char* text) override {
    calls.push_back({"IsBlacklisted", area, number, text ? text : ""});
    return blacklisted;
  }
  int32_t AddFriend(uint32_t area, uint32_t number, const char* nickname) override {
    calls.push_back({"AddFriend", area, number, nickname ? nickname : ""});
    return 0;
  }
  int32_t MoveToBlacklist(uint32_t area, uint32_t number, const char* nickname) override {
    calls.push_back({"MoveToBlacklist", area, number, nickname ? nickname : ""});
    return 0;
  }
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
  }
  int is_friend = 0;
  int blacklisted = 0;
  std::vector<Call> calls;
};

// A message the panel window received.
struct WindowNote {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

class SideTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  HWND PanelWindow() const { return panel_->GetWindow(); }
  // A player in the model (area 3); nickname, number id.
  TableRoomOne::PlayerRecord* AddPlayer(const char* nickname, uint32_t number, uint32_t area = 3);
  // What the panel window got of these messages since SetUp (0x84C,
  // WM_COMMAND and the notifications of ShowRoomMessage are not among them).
  static std::vector<WindowNote>& Notes();
  std::vector<WindowNote> NotesOf(UINT message) const;

  // Injected input at a point of a window's client area.
  static void MoveTo(HWND window, int x, int y);
  static void Click(HWND window, int x, int y, bool right = false);
  // A point of the top-level host window's picture for a point of a window.
  POINT InPicture(HWND window, int x, int y) const;
  // 0x00RRGGBB of the host window's picture.
  uint32_t PixelAt(HWND window, int x, int y) const;
  void Pump(int ms = 30);

  RoomHost host_;
  TableRoomPanelInterface* panel_ = nullptr;
  TableRoomOne::MainFrame* frame_ = nullptr;
  StandInContacts contacts_;
  CWinApp* app_ = nullptr;

 private:
  static LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static WNDPROC& Previous();
};

}  // namespace room_test
