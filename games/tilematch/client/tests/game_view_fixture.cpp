/*
 * Runs the game view in a headless engine with the real skin and maps, playing the server's part.
 * SetUp starts the engine, builds the resources and adds a recording main window to an 800 x 570
 * root. Tests seat two players and start a game by sending message bytes, then act through mouse
 * messages and stepped frames. What the window sends is kept in its list, which SentOf filters by
 * message id.
 */
#include "game_view_fixture.h"

#include "board_fixture.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "engine/shell/update_timer.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "resource/resource_testing.h"
#include "shell_fixture.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/surface/surface.h"

namespace tilematch::client::test {

namespace {

// Writes the low byte first: 0x0102 in two bytes becomes 02 01. Writing byte by byte also allows
// the uneven offsets of the records. The caller must keep at + width inside the buffer.
void PutField(Bytes& b, size_t at, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

// Supplies a fixed launch block. Its ids are the ones SeatTwoPlayers uses for seat 0, which makes
// that player the window's own.
BOOL RecordingMainWnd::LoadLaunchData() {
  protocol::LaunchBlock block;
  block.area_id = kOwnHigh;
  block.number_id = kOwnLow;
  std::strcpy(block.session, "session-text");
  SetLaunchBlock(block);
  return TRUE;
}

void GameViewFixture::SetUpTestSuite() { ::engine::test::StartHeadlessDesktop(); }

void GameViewFixture::SetUp() {
  StartTestEngine(app_);
  if (HasFatalFailure()) return;
  // The index must be loaded before the build, and both are done before a window that uses the
  // pictures exists.
  ASSERT_TRUE(engine::LoadResourceIndex(TILEMATCH_SKIN_INDEX, 0, nullptr, 1));
  ASSERT_TRUE(engine::BuildResources(0, 1124));
  window_ = app_.CreateRootWindow("连连看", 800, 570, 353, 0);
  root_ = engine::WindowMap::Find(window_);
  ASSERT_NE(root_, nullptr);
  wnd_ = engine::AdoptChild(
      root_, std::make_unique<RecordingMainWnd>(),
      [this](RecordingMainWnd& w) { return w.GUI::Create("主游戏框架", 800, 570, nullptr, 0) != FALSE; }, 0, 0);
  ASSERT_NE(wnd_, nullptr);
  wnd_->LoadMaps(TILEMATCH_SKIN_MAPS);
}

void GameViewFixture::TearDown() { StopTestEngine(app_); }

Bytes GameViewFixture::PlayerRecord(uint8_t action, uint32_t high, uint32_t low, int16_t seat, uint8_t seatState,
                                    int64_t score, int16_t playerState, uint32_t member, const char* nickname) {
  // The record starts as zeros, so bytes not set below read as 0.
  Bytes b(145, 0);
  b[0] = action;
  b[2] = seatState;
  PutField(b, 3, high, 4);
  PutField(b, 7, low, 4);
  // At most 32 bytes go to offsets 11 to 42. Byte 43 stays 0, so even a nickname of full length is
  // terminated before the member field at 44.
  std::strncpy(reinterpret_cast<char*>(b.data() + 11), nickname, 32);
  PutField(b, 44, member, 4);
  PutField(b, 74, 3, 4);
  PutField(b, 78, 2, 4);
  PutField(b, 82, 1, 4);
  PutField(b, 98, uint64_t(score), 8);
  PutField(b, 110, uint16_t(playerState), 2);
  PutField(b, 112, uint16_t(seat), 2);
  return b;
}

// Seats the own player at 0 and a second one, a member with score 150, at 1. StartServerGame fills
// the boards of these two seats.
void GameViewFixture::SeatTwoPlayers() {
  ASSERT_EQ(Send(3, PlayerRecord(0, kOwnHigh, kOwnLow, 0, 1)), 1);
  ASSERT_EQ(Send(3, PlayerRecord(0, 1, 21, 1, 1, 150, 0, 1, "东风")), 1);
}

void GameViewFixture::StartServerGame(const Bytes& ownKinds, const Bytes& otherKinds) {
  for (uint8_t seat : {0, 1}) {
    // One message per seat: the seat number, then 180 tile kinds. Places without a given kind stay
    // 255, so a list of 8 leaves 172 of them, and kinds past 180 are dropped. Message 10 follows
    // after both boards have been sent.
    Bytes b(181, 255);
    b[0] = seat;
    const Bytes& kinds = seat == 0 ? ownKinds : otherKinds;
    std::memcpy(b.data() + 1, kinds.data(), std::min<size_t>(kinds.size(), 180));
    ASSERT_EQ(Send(17, b), 1);
  }
  ASSERT_EQ(Send(10, Bytes(4, 0)), 1);
}

void GameViewFixture::Frames(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) {
    // The window's own time, the test clock and the update step move by the same amount, so timers
    // based on any of them agree.
    wnd_->now += ms;
    platform::clock::Advance(ms);
    root_->UpdateTree(float(ms) / 1000.0f);
  }
}

void GameViewFixture::Click(int x, int y) { ClickWindow(window_, x, y); }

void GameViewFixture::RightClick(int x, int y) {
  SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  SendMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  // As after a left click, a second passes so that the next press is not taken as a double click.
  platform::clock::Advance(1000);
}

// Returns copies in the order they were sent. The window's list is not cleared, so messages from
// earlier steps of the test are included.
std::vector<RecordingMainWnd::Sent> GameViewFixture::SentOf(uint16_t id) const {
  std::vector<RecordingMainWnd::Sent> out;
  for (const auto& s : wnd_->sent)
    if (s.id == id) out.push_back(s);
  return out;
}

std::string GameViewFixture::SavePicture(const std::string& name) {
  const std::string path = ::testing::TempDir() + "tilematch-view-" + name + ".png";
  EXPECT_TRUE(SaveRootPicture(window_, root_, 0xFF000000, path));
  return path;
}

}  // namespace tilematch::client::test
