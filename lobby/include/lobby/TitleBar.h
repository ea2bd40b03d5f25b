// The lobby window's title strip: two backgrounds, the outlined title, the
// area logo, the advertisement strip, the toolbar with the unread-message
// indicator and the four window buttons. It drags the window, toggles
// maximisation on a double click and keeps the maximised state in the
// user's Config.ini ([DISPLAY] SCREEN).
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/paint_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "lobby/TitleBanner.h"
#include "lobby/Toolbar.h"
#include "lobby/WebViews.h"

#include <cstdint>
#include <memory>

namespace lobby {

// Text drawn with an outline: eight offset passes in the outline colour,
// then the text colour, over pure black, which is transparent. Every label
// shares one GDI font ("宋体", height 14).
class OutlineLabel : public engine::uiPaintCtrl {
 public:
  static constexpr size_t kTextSize = 256;
  static constexpr uint32_t kTransparent = 0xFF000000u;

  OutlineLabel();
  ~OutlineLabel() override;

  void SetColours(uint32_t text_colour, uint32_t outline_colour);
  // At most 255 characters.
  void SetText(const char* text);
  const char* text() const { return text_; }
  uint32_t textColour() const { return textColour_; }
  uint32_t outlineColour() const { return outlineColour_; }

  void OnSize(int32_t width, int32_t height) override;

 private:
  void Redraw();

  char text_[kTextSize] = {};
  uint32_t outlineColour_ = 0xFF010101u;
  uint32_t textColour_ = 0xFFFFFFFFu;
  std::shared_ptr<class SharedLabelFont> font_;
};

// A skinned button with an outlined caption recoloured with its look.
class TitleButton : public engine::uiButton {
 public:
  OutlineLabel* caption() const { return caption_; }
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetState(int32_t look, BOOL redraw) override;

 private:
  OutlineLabel* caption_ = nullptr;
};

// The unread-message count over the contacts button: an icon, a number
// background and frames 0 to 10 of the number.
class MessageIndicator : public engine::GUI {
 public:
  static constexpr int32_t kMaxShownCount = 10;

  void SetMessageCount(int32_t count);
  int32_t count() const { return count_; }
  engine::GUI* number() const { return number_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;

 private:
  engine::GUI* messageIcon_ = nullptr;
  engine::GUI* numberBack_ = nullptr;
  engine::GUI* number_ = nullptr;
  int32_t count_ = 0;
};

class TitleBar : public engine::uiStyleCtrl, public TitleBanner {
 public:
  static constexpr int32_t kContactsCommand = 21000;
  static constexpr uint32_t kTitleColour = 0xFFF5F5F5u;
  static constexpr uint32_t kTitleOutline = 0xFF0B6491u;

  void SetTitle(const char* text);
  // Shows the strip and navigates it to the address, or hides it.
  void ShowTopAd(BOOL show, const char* address) override;
  void SetMessageCount(int32_t count);
  engine::uiButton* FindToolbarButton(int32_t command);
  void SetToolbarButtonFlag(int32_t command, int32_t value);

  OutlineLabel* titleLabel() const { return titleLabel_; }
  engine::GUI* logo() const { return logo_; }
  AdStripElement* topAd() const { return topAd_; }
  // Null when the toolbar refused to be attached.
  Toolbar* toolbar() const { return toolbar_; }
  MessageIndicator* indicator() const { return indicator_; }
  TitleButton* minimiseButton() const { return minimise_; }
  TitleButton* maximiseButton() const { return maximise_; }
  TitleButton* restoreButton() const { return restore_; }
  TitleButton* closeButton() const { return close_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  void PlaceIndicator();
  bool Maximised() const;

  engine::uiStyleCtrl* topBack_ = nullptr;
  engine::uiStyleCtrl* bodyBack_ = nullptr;
  OutlineLabel* titleLabel_ = nullptr;
  engine::GUI* logo_ = nullptr;
  AdStripElement* topAd_ = nullptr;
  TitleButton* minimise_ = nullptr;
  TitleButton* maximise_ = nullptr;
  TitleButton* restore_ = nullptr;
  TitleButton* close_ = nullptr;
  Toolbar* toolbar_ = nullptr;
  MessageIndicator* indicator_ = nullptr;
};

}  // namespace lobby
