// The help window: captions on the left, the text of the chosen one on the
// right, read once from the work tree's "Res\HelpContent.xml".
#pragma once

#include "billiards/table/fonts.h"
#include "billiards/table/gui_ex.h"
#include "engine/controls/button.h"
#include "engine/controls/scroll_bar.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace billiards {

// Sent to the event target when the window closes (wParam: the
// do-not-show-at-start choice).
inline constexpr uint32_t kNotifyHelpClosed = 16;

struct HelpTextBlock {
  int32_t leftMargin = 0, topMargin = 0, rightMargin = 0, lineSpacing = 0;
  std::string font;
  int32_t size = 12;
};

struct HelpCaption {
  std::string text;
  uint32_t normal = 0, hover = 0, focus = 0;
  int32_t startOffsetX = 0;
  std::string content;
  uint32_t contentColor = 0;
};

struct HelpContent {
  HelpTextBlock captionBlock;
  HelpTextBlock contentBlock;
  // In file order; two captions may have one text.
  std::vector<HelpCaption> captions;
  // The first caption of that text (what a lookup by text finds).
  const HelpCaption* Find(const std::string& text) const;
};

// Reads the file through the engine's XML document; a missing or malformed
// file, or one without a HelpContent element, gives no captions.
HelpContent LoadHelpContent(const char* path);
// A colour text: "0x..." hexadecimal, anything else decimal.
uint32_t ParseHelpColor(const char* text);

class HelpWindow : public GUIEx {
 public:
  // The content file, made absolute against the program's folder.
  explicit HelpWindow(const char* file = ".\\Res\\HelpContent.xml");

  BOOL OnCreate(int32_t width, int32_t height) override;
  void Open(BOOL dont_show_at_start);
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  const HelpContent& content() const { return content_; }
  const std::vector<engine::uiTextCtrl*>& captionTexts() const { return captionTexts_; }
  engine::uiTextCtrl* contentText() const { return contentText_; }
  engine::uiPushButton* dontShowButton() const { return dontShow_; }
  engine::uiButton* closeButton() const { return close_; }
  engine::uiScrollBar* scrollBar() const { return scrollBar_; }
  engine::uiStyleCtrl* scrollBack() const { return scrollBack_; }
  DWORD captionFont() const { return captionFont_.get(); }
  DWORD contentFont() const { return contentFont_.get(); }
  int32_t chosen() const { return chosen_; }

 private:
  void BuildCaptions();

  HelpContent content_;
  // Made from the file's blocks: the captions' with line spacing 3, the
  // content's with its own.
  OwnedFont captionFont_;
  OwnedFont contentFont_;
  engine::uiStyleCtrl* scrollBack_ = nullptr;
  engine::uiScrollBar* scrollBar_ = nullptr;
  std::vector<engine::uiTextCtrl*> captionTexts_;
  engine::uiTextCtrl* contentText_ = nullptr;
  engine::uiPushButton* dontShow_ = nullptr;
  engine::uiButton* close_ = nullptr;
  int32_t chosen_ = -1;
  BOOL dontShowAtStart_ = FALSE;
};

}  // namespace billiards
