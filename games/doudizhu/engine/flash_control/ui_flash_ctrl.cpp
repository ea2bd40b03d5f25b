/*
 * Plays a Flash movie inside a GUI control, with deadline_ as the sign that a movie is up: a tick
 * count, or 0 for none. Play creates the player on first use, loads the movie and sets the
 * deadline. Stop, a command from the movie, or the deadline passing in OnUpdate puts it back to 0.
 * None of these hides the control itself: the next OnPaint sees the 0, stops the player and makes
 * the control inactive and invisible.
 */
#include "doudizhu/engine/flash_control/ui_flash_ctrl.h"

#include "doudizhu/engine/flash/flash_host.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "platform/kernel/clock.h"

#include <cstring>
#include <new>
#include <string>

namespace doudizhu::engine {

const EngineTypeInfo uiFlashCtrl::kTypeInfo{"uiFlashCtrl", 20, &GUI::kTypeInfo};

uiFlashCtrl::uiFlashCtrl() = default;
uiFlashCtrl::~uiFlashCtrl() = default;

const EngineTypeInfo* uiFlashCtrl::GetTypeInfo() const { return &kTypeInfo; }

int uiFlashCtrl::OnCreate(int32_t, int32_t) {
  deadline_ = 0;
  SetActive(0);
  SetVisible(0);
  return 1;
}

int uiFlashCtrl::Play(const char* path, int32_t quality, int32_t rewind, int32_t loop) {
  if (!player_) {
    player_.reset(new (std::nothrow) FlashHost());
    if (!player_) {
      LogMessage(0, "Can't create flashplayer!");
      return 0;
    }
    if (!player_->Create(nullptr)) {
      // The player is dropped again so that the next Play makes a new attempt instead of using one
      // whose Create failed.
      player_.reset();
      LogMessage(0, "Can't load flash.ocx!");
      return 0;
    }
  }
  player_->LoadMovie(path, GetWidth(), GetHeight(), 0, 0, 0);
  const uint8_t level = static_cast<uint8_t>(quality);
  // Only the low byte of quality counts, and anything but 0 and 1 becomes 2: 256 gives 0 and -1
  // gives 2.
  player_->SetQuality(level == 0 ? 0 : level == 1 ? 1 : 2);
  player_->SetLoop(loop != 0);
  if (rewind == 1) player_->Rewind();
  deadline_ = GetTickCount() + static_cast<DWORD>(timeout_seconds_) * 1000;
  if (deadline_ == 0) deadline_ = 1;  // 0 means no movie is up
  SetActive(1);
  SetVisible(1);
  return 1;
}

int uiFlashCtrl::Stop() {
  deadline_ = 0;
  return 1;
}

int uiFlashCtrl::IsPlaying() const { return player_ && player_->IsPlaying() ? 1 : 0; }

int uiFlashCtrl::SetTimeout(int32_t seconds) {
  timeout_seconds_ = seconds != 0 ? seconds : kDefaultTimeoutSeconds;
  return 1;
}

void uiFlashCtrl::OnFlashCommand(const char*, const char*) { deadline_ = 0; }

int uiFlashCtrl::OnUpdate(float) {
  if (!player_) return 0;
  player_->CheckFinished();
  RECT changed;
  player_->TakeRedraw(&changed);
  std::string command, arguments;
  if (player_->PopCommand(&command, &arguments)) OnFlashCommand(command.c_str(), arguments.c_str());
  // The signed difference keeps the test right when the tick count wraps: with a deadline of 5 and
  // a count of 0xFFFFFFFE it is -7, so the movie goes on.
  if (deadline_ != 0 && static_cast<int32_t>(GetTickCount() - deadline_) >= 0) deadline_ = 0;
  return 1;
}

int uiFlashCtrl::OnPaint(int32_t x, int32_t y, int32_t, int32_t) {
  if (!player_) return 0;
  RECT rect = GetScreenRect();
  AddDirtyRect(&rect);  // the movie changes on every frame
  RECT& drawn = GetProperties()->drawnRect;
  // After a move or resize the area covered last time has to be redrawn too, or the old picture
  // would stay there.
  if (std::memcmp(&rect, &drawn, sizeof(RECT)) != 0) {
    AddDirtyRect(&drawn);
    drawn = rect;
  }
  if (deadline_ != 0) {
    DrawFlashAt(nullptr, x, y, player_.get());
  } else {
    player_->StopPlaying();
    SetActive(0);
    SetVisible(0);
  }
  return 0;
}

}  // namespace doudizhu::engine
