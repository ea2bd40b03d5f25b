// Small controls of the library: a number drawn with digit pictures, the
// tooltip element the binder fills, a title bar whose dragging and
// maximising its owner implements, and a paint control holding its font
// turned four ways.
#pragma once

#include "chess/engine/base_controls.h"
#include "chess/engine/gui.h"
#include "chess/engine/text_ctrl.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <array>
#include <cstdint>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

class uiNumber : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int kDigits = 10;
  static constexpr int32_t kFramesPerStyle = 12;  // 0..9, then plus and minus
  const EngineTypeInfo* GetTypeInfo() const override;
  // The ten hidden digit elements "数字" on the animation; 1 when all exist.
  BOOL CreateDigits(const char* animation);
  // Signed: a sign, then the digits (at most 9); unsigned: the digits of a
  // value that is not negative. 0 when out of range.
  BOOL SetNumber(int32_t value, int32_t is_signed, int32_t style);
  // 0 left of the origin's right, 1 centred on it, else ending at it.
  void SetAlignment(int32_t alignment) { alignment_ = alignment; }
  GUI* Digit(int i) const { return digits_[static_cast<size_t>(i)]; }
  // Lays the digits out around the origin; the own size stays.
  void OnSize(int32_t width, int32_t height) override;
  // Nothing of the digits goes further.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  std::array<GUI*, kDigits> digits_{};
  int32_t alignment_ = 0;
};

class uiTip : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  void SetTextCtrl(::chess::engine::uiTextCtrl* text) { text_ = text; }
  ::chess::engine::uiTextCtrl* GetTextCtrl() const { return text_; }
  // 0 without a text control.
  BOOL SetTipText(const char* text);
  void SetDelay(uint32_t ms) { delay_ = ms; }
  uint32_t GetDelay() const { return delay_; }

 private:
  ::chess::engine::uiTextCtrl* text_ = nullptr;
  uint32_t delay_ = 0;
};

class uiTitleBar : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  // A set maximised flag is cleared and told (OnMaximize(0)).
  BOOL OnCreate(int32_t width, int32_t height) override;
  // A press starts the drag, a double click inverts the maximised flag;
  // no button notification is sent.
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  virtual BOOL OnDragStart() = 0;
  virtual BOOL OnMaximize(BOOL maximized) = 0;
  BOOL IsMaximized() const { return maximized_; }

 private:
  BOOL maximized_ = FALSE;
};

class uiAngleFontDraw : public ::chess::engine::uiPaintCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int kAngles = 4;
  // The angles of the fonts, in their order, in degrees.
  static constexpr int32_t kDegrees[kAngles] = {180, 90, 0, 270};
  uiAngleFontDraw();
  const EngineTypeInfo* GetTypeInfo() const override;
  // After the paint control's creation, the four fonts of the description
  // with escapement and orientation of each angle (tenths of a degree).
  BOOL OnCreate(int32_t width, int32_t height) override;
  const LOGFONTA& description() const { return description_; }
  HFONT Font(int i) const { return static_cast<HFONT>(fonts_[static_cast<size_t>(i)].get()); }

 private:
  LOGFONTA description_{};
  std::array<platform::gdi::OwnedObject, kAngles> fonts_;
};

}  // namespace chess::controls
