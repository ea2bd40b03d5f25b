#include "guandan/table/status_controls.h"

#include "frame/framework/web_view_registry.h"
#include "games/common/format_temp.h"
#include "platform/user/winuser.h"

#include <cinttypes>
#include <cstring>

namespace guandan {
namespace {

constexpr char kClockBack[] = "MainGame.AniTimeBack_New";
constexpr char kClockDigits[] = "MainGame.AniTimeNumber_New";
constexpr char kEndBack[] = "MainGame.AniGameEndUIBack_New";
constexpr char kEndClose[] = "MainGame.AniButtonGameEndUIClose_New";
constexpr char kTaskMark[] = "MainGame.AniGameEndUITaskUi_New";
constexpr int32_t kRowTextX[3] = {110, 240, 340};

bool IsWebAddress(const char* url) {
  return url && (std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0);
}

}  // namespace

// --- TurnClock ---

BOOL TurnClock::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  back_ = NewBackPicture(this, "背景", kClockBack);
  if (!back_) return FALSE;
  SetSize(back_->GetWidth(), back_->GetHeight());
  back_->SetFrame(0, TRUE, TRUE);
  tens_ = NewBackPicture(this, "数字左", kClockDigits);
  units_ = NewBackPicture(this, "数字右", kClockDigits);
  if (!tens_ || !units_) return FALSE;
  // Centred on the clock, 6 pixels left and right of its centre.
  const int32_t cx = GetWidth() / 2, cy = (GetHeight() - units_->GetHeight()) / 2;
  tens_->SetPosition(cx - 6 - tens_->GetWidth() / 2, cy);
  units_->SetPosition(cx + 6 - units_->GetWidth() / 2, cy);
  return TRUE;
}

void TurnClock::SetTime(int32_t seconds) {
  if (seconds < 0 || !IsVisible() || !tens_ || !units_) return;
  tens_->SetFrame((seconds % 100) / 10, TRUE, TRUE);
  units_->SetFrame(seconds % 10, TRUE, TRUE);
  back_->Show(TRUE);
  tens_->Show(TRUE);
  units_->Show(TRUE);
}

// --- NumberSprite ---

BOOL NumberSprite::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  static const char* const kNames[3] = {"百位", "十位", "个位"};
  for (int i = 0; i < 3; ++i) {
    digits_[i] = NewBackPicture(this, kNames[i], animation_.c_str());
    if (!digits_[i]) return FALSE;
  }
  return TRUE;
}

void NumberSprite::SetValue(int32_t n) {
  if (!digits_[2]) return;
  const int32_t value = n < 0 ? 0 : n;
  const int32_t digits[3] = {(value / 100) % 10, (value / 10) % 10, value % 10};
  int32_t x = 0;
  bool leading = true;
  for (int i = 0; i < 3; ++i) {
    if (leading && digits[i] == 0 && i < 2) {
      digits_[i]->Show(FALSE);
      continue;
    }
    leading = false;
    digits_[i]->SetFrame(digits[i], TRUE, TRUE);
    digits_[i]->SetPosition(x, 0);
    digits_[i]->Show(TRUE);
    x += digits_[i]->GetWidth() - 2;
  }
  SetSize(x + 2, digits_[2]->GetHeight());
}

// --- EndPanel ---

void ChildWindow::reset(HWND window) {
  if (window_ != 0) DestroyWindow(window_);
  window_ = window;
}

EndPanel::~EndPanel() {
  // The web shell goes before its window.
  if (banner_.get()) frame::WebViewRegistry::Register(banner_.get(), nullptr);
}

BOOL EndPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (HWND game = GetShellWindow()) {
    banner_.reset(CreateWindowExA(0, "static", "ad", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, game, 0, 0, nullptr));
    if (banner_.get()) frame::WebViewRegistry::Create(banner_.get(), nullptr, nullptr);
  }
  if (!font_.Create(12, true)) return FALSE;
  back_ = NewBackPicture(this, "背景", kEndBack);
  if (!back_) return FALSE;
  back_->Show(FALSE);
  SetSize(back_->GetWidth(), back_->GetHeight());
  close_ = NewButton(this, "关闭", kEndClose, 220, 388);
  if (!close_) return FALSE;
  for (int i = 0; i < kRows; ++i) {
    marks_[i] = NewBackPicture(this, "任务", kTaskMark);
    if (!marks_[i]) return FALSE;
    marks_[i]->SetPosition(90 - marks_[i]->GetWidth(), 238 + 33 * i);
    marks_[i]->Show(FALSE);
    for (int c = 0; c < 3; ++c) {
      texts_[i][c] = NewLabel(this, "结果", 180, 20, kColourBlack, font_.handle(), kRowTextX[c], 258 + 33 * i);
      if (!texts_[i][c]) return FALSE;
    }
  }
  PlaceBanner();
  return TRUE;
}

void EndPanel::PlaceBanner() { PlaceBanner(IsVisible() != 0); }

void EndPanel::CoverBanner(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  PlaceBanner();
}

void EndPanel::PlaceBanner(bool visible) {
  if (!banner_.get()) return;
  MoveWindow(banner_.get(), GetScreenX() + kBannerX, GetScreenY() + kBannerY, kBannerWidth, kBannerHeight, TRUE);
  ShowWindow(banner_.get(), visible && !covered_ ? SW_SHOW : SW_HIDE);
  frame::WebViewRegistry::Move(banner_.get(), 0, 0, kBannerWidth, kBannerHeight);
}

void EndPanel::OnMove(int32_t x, int32_t y) {
  GUI::OnMove(x, y);
  PlaceBanner();
}

void EndPanel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  PlaceBanner();
}

void EndPanel::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  PlaceBanner(visible != 0);
}

void EndPanel::ShowResult(const char* const names[kRows], const int64_t scores[kRows], const int64_t totals[kRows],
                          bool notLost, const uint8_t marks[kRows]) {
  if (!back_) return;
  back_->SetFrame(notLost ? 0 : 1, TRUE, TRUE);
  back_->Show(TRUE);
  for (int i = 0; i < kRows; ++i) {
    texts_[i][0]->SetText(games::FormatTemp("%s", names[i] ? names[i] : ""), 0);
    texts_[i][1]->SetText(games::FormatTemp("%" PRId64, scores[i]), 0);
    texts_[i][2]->SetText(games::FormatTemp("%" PRId64, totals[i]), 0);
    marks_[i]->Show(marks[i] == 1 ? TRUE : FALSE);
  }
  BringToFront();
  Show(TRUE);
}

void EndPanel::NavigateBanner(const char* url) {
  // The banner address comes from the server: web pages only.
  if (banner_.get() && IsWebAddress(url)) frame::WebViewRegistry::Navigate(banner_.get(), url, 0, 0);
}

LRESULT EndPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code == engine::kNotifyButtonClick && sender == close_) {
    Show(FALSE);
    Notify(kNotifyDialogAnswer, 0, 0);
  }
  return 0;
}

}  // namespace guandan
