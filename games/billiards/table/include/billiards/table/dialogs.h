// The game's dialogs and notices drawn inside the game area: the exit
// question, the settings, the player's name tag and the combo counter;
// a window reports the user's choice with notification 16.
#pragma once

#include "billiards/table/controls.h"
#include "billiards/table/gui_ex.h"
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
  engine::uiTextCtrl* text() const { return text_; }

 private:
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
  // The background "背景" with the look; the window takes its size.
  engine::GUI* AddBackground(const char* look);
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

class PlayerInfoTag : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetActive(BOOL on);
  void SetName(const char* name);
  engine::uiTextCtrl* name() const { return name_; }

 private:
  engine::GUI* back_ = nullptr;
  engine::uiTextCtrl* name_ = nullptr;
};

// The combo counter after consecutive pots.
class ComboDisplay : public engine::GUI {
 public:
  void ShowCombo(int32_t n);
  int32_t count() const { return count_; }

 protected:
  // Plays one of its sounds at volume 60.
  virtual void PlayCue(const char* name);

 private:
  int32_t count_ = 1;
};

}  // namespace billiards
