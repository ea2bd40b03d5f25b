// Three small controls of the table: the turn clock (two digits over an
// endless back animation), the number sprite (up to three digit pictures)
// and the end-of-deal panel (rows of names and scores, task marks, the
// close button and the "ad" window with its banner page in a web shell).
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "guandan/table/table_controls.h"

#include <cstdint>
#include <string>

namespace guandan {

class TurnClock : public engine::GUI {
 public:
  static constexpr int32_t kMiddleView = 4;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Ignored for a negative count or while the clock is hidden.
  void SetTime(int32_t seconds);
  void SetView(int32_t view) { view_ = view; }
  int32_t GetView() const { return view_; }

  engine::GUI* Back() const { return back_; }
  engine::GUI* Tens() const { return tens_; }
  engine::GUI* Units() const { return units_; }

 private:
  engine::GUI* back_ = nullptr;
  engine::GUI* tens_ = nullptr;
  engine::GUI* units_ = nullptr;
  int32_t view_ = kMiddleView;
};

class NumberSprite : public engine::GUI {
 public:
  // The digit animation (frames 0 to 9), set before the sprite is created.
  void SetAnimation(const char* name) { animation_ = name ? name : ""; }
  BOOL OnCreate(int32_t width, int32_t height) override;
  // Up to three digits without leading zeros (one 0 for 0); the digits
  // overlap by 2 pixels.
  void SetValue(int32_t n);
  // Hundreds, tens, units.
  engine::GUI* Digit(int i) const { return digits_[i]; }

 private:
  std::string animation_;
  engine::GUI* digits_[3] = {};
};

// A child window of the layer, destroyed with its owner.
class ChildWindow {
 public:
  ChildWindow() = default;
  ~ChildWindow() { reset(); }
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  void reset(HWND window = 0);
  HWND get() const { return window_; }

 private:
  HWND window_ = 0;
};

class EndPanel : public engine::GUI {
 public:
  static constexpr int kRows = 4;
  static constexpr int32_t kBannerX = 18, kBannerY = 88, kBannerWidth = 467, kBannerHeight = 114;

  ~EndPanel() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Back frame 0 when notLost, else 1; each row's name, score and total
  // (64-bit, printed whole), its task mark when marks[i] is 1; on top and
  // shown.
  void ShowResult(const char* const names[kRows], const int64_t scores[kRows], const int64_t totals[kRows],
                  bool notLost, const uint8_t marks[kRows]);
  // Loads the address into the banner's web shell (http and https only).
  void NavigateBanner(const char* url);
  // The "ad" window follows the panel's place and visibility.
  void PlaceBanner();
  // A dialog of the table over the panel hides the "ad" window (a window
  // of the system, which the table's drawing cannot cover) until it goes.
  void CoverBanner(bool covered);

  engine::GUI* Back() const { return back_; }
  engine::uiButton* CloseButton() const { return close_; }
  engine::GUI* TaskMark(int row) const { return marks_[row]; }
  // Column 0 name, 1 score, 2 total.
  engine::uiTextCtrl* RowText(int row, int column) const { return texts_[row][column]; }
  // The "ad" window; its web shell is listed under it (WebViewRegistry).
  HWND BannerWindow() const { return banner_.get(); }

 private:
  void PlaceBanner(bool visible);

  engine::GUI* back_ = nullptr;
  engine::uiButton* close_ = nullptr;
  engine::GUI* marks_[kRows] = {};
  engine::uiTextCtrl* texts_[kRows][3] = {};
  TableFont font_;
  ChildWindow banner_;
  bool covered_ = false;
};

}  // namespace guandan
