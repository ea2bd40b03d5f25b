// The list's column header (a button drawn from three pieces per visual
// state) and its caption: a label drawn with GDI in one shared font, its
// text outlined by eight offset copies.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/paint_ctrl.h"

#include <cstdint>
#include <string>

namespace frame {

class OutlineLabel : public engine::uiPaintCtrl {
 public:
  static constexpr size_t kMaxText = 255;
  static constexpr UINT kDefaultFormat = 36;  // DT_SINGLELINE | DT_VCENTER

  OutlineLabel();
  ~OutlineLabel() override;
  void OnSize(int32_t width, int32_t height) override;

  // At most 255 bytes are kept, cut before a double-byte character that
  // would not fit.
  void SetText(const char* text, UINT format, int32_t x, int32_t y);
  void SetColors(uint32_t text, uint32_t outline);
  const std::string& GetText() const { return text_; }
  // The font every label draws with: "宋体", 12 pixels, normal weight;
  // made by the first living label, deleted with the last.
  static HFONT SharedFont();
  static int32_t LivingLabels();

 private:
  void Render();

  UINT format_ = kDefaultFormat;
  int32_t x_ = 0;
  int32_t y_ = 0;
  std::string text_;
  uint32_t outline_ = 0xFF010101u;
  uint32_t color_ = 0xFFFFFFFFu;
};

class ColumnHeader : public engine::uiButton {
 public:
  static constexpr int32_t kLookFrames = 9;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  // Fewer than nine frames draw nothing of the header's own.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void SetState(int32_t look, BOOL redraw) override;
  // The list takes the header's button notifications; a click does nothing.
  void Click() override {}
  void SetTextColors(uint32_t text, uint32_t outline);
  OutlineLabel* caption() const { return caption_; }
  int32_t visualState() const { return state_; }

 private:
  uint8_t state_ = 0;
  OutlineLabel* caption_ = nullptr;
};

}  // namespace frame
