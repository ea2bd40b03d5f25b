// The game's dialogs and notices drawn inside the game area: the exit
// question, the settings, the player's name tag and the combo counter;
// a window reports the user's choice with notification 16.
#pragma once

#include "billiards/table/controls.h"
#include "billiards/table/fonts.h"
#include "billiards/table/gui_ex.h"
#include "billiards/table/rolling_digit.h"
#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>
#include <string>

namespace billiards {

inline constexpr uint32_t kNotifyDialogChoice = 16;

// Outlined text: the main text over eight copies one pixel around it.
class uiTextStroke : public GUIEx {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiTextStroke", base "GUIEx"}
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetText(const char* text);
  void SetColors(uint32_t text, uint32_t outline);
  // All nine texts; the layout follows.
  void SetFont(DWORD font);
  engine::uiTextCtrl* text() const { return text_; }

 private:
  void Layout();

  engine::uiTextCtrl* text_ = nullptr;
  engine::uiTextCtrl* outline_[8] = {};
};

// The name cut to `limit` bytes (never below 3): a longer one is cut at the
// last whole character within limit - 3 bytes (a GBK double-byte character
// counts two and is never split) and "..." appended.
std::string CutName(const char* name, size_t limit = 20);

// Slides in and out as the dialogs do: up by 30 pixels in 0.15 s.
class DialogBase : public MotionGUIEx {
 protected:
  // Nothing (0) when already shown; else centred on the parent (null: its
  // own parent) and slid in.
  BOOL OpenOn(engine::GUI* parent);
  void Leave() { SlideOut(kSlideUp, 30, 0.15f); }
  // The background (named "背景" unless named) with the look; the window
  // takes its size.
  engine::GUI* AddBackground(const char* look, const char* name = "背景");
  engine::uiButton* AddButton(const char* caption, const char* look, int32_t x, int32_t y);
};

class ExitDialog : public DialogBase {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL Open(const char* text, engine::GUI* parent);
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  uiTextStroke* content() const { return content_; }
  engine::uiButton* ok() const { return ok_; }
  engine::uiButton* cancel() const { return cancel_; }

 private:
  uiTextStroke* content_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
};

class SetupDialog : public DialogBase {
 public:
  // The settings' order in Open and their bits in the reported mask.
  enum Setting { kSoundEffects = 0, kBackgroundMusic = 1, kWindowToFront = 2, kWindowNotice = 3 };
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL Open(const int32_t settings[4], engine::GUI* parent);
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  engine::uiPushButton* button(Setting s) const { return buttons_[s]; }
  engine::uiButton* ok() const { return ok_; }

 private:
  engine::uiPushButton* buttons_[4] = {};
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
};

// The end-of-game settlement: for each side its result, name, combos,
// combo difference, result score and total score.
class SettlementDialog : public DialogBase {
 public:
  // "宋体" 14, for every settlement window.
  static SharedFont font;

  struct Column {
    int32_t type = 0;
    const char* name = "";
    int32_t combo = 0, comboDiffer = 0, typeScore = 0, totalScore = 0;
  };

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL Open(const Column columns[2], engine::GUI* parent);
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  engine::GUI* typeImage(int i) const { return types_[i]; }
  uiTextStroke* name(int i) const { return names_[i]; }
  // 0 combo, 1 combo difference, 2 result score, 3 total score.
  uiTextShadow* number(int i, int k) const { return numbers_[i][k]; }
  engine::uiButton* close() const { return close_; }

 private:
  FontUse fontUse_{font};
  engine::GUI* types_[2] = {};
  uiTextStroke* names_[2] = {};
  uiTextShadow* numbers_[2][4] = {};
  engine::uiButton* close_ = nullptr;
};

class PlayerInfoTag : public engine::GUI {
 public:
  // "宋体" 12, for every name tag.
  static SharedFont font;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetActive(BOOL on);
  void SetName(const char* name);
  engine::uiTextCtrl* name() const { return name_; }

 private:
  FontUse fontUse_{font};
  engine::GUI* back_ = nullptr;
  engine::uiTextCtrl* name_ = nullptr;
};

// The combo counter after consecutive pots: its look's animation, and the
// count in one of three digit sizes as the animation passes frames 4 to 6.
class ComboDisplay : public engine::GUI {
 public:
  enum DigitSize { kSmall = 0, kMedium = 1, kLarge = 2 };
  BOOL OnCreate(int32_t width, int32_t height) override;
  void ShowCombo(int32_t n);
  int32_t count() const { return count_; }
  RollingDigit* digit(DigitSize size) const { return digits_[size]; }
  void OnFrameChanged(int32_t frame, int32_t previous) override;

 protected:
  // Plays one of its sounds at volume 60.
  virtual void PlayCue(const char* name);

 private:
  RollingDigit* digits_[3] = {};
  int32_t count_ = 1;
};

}  // namespace billiards
