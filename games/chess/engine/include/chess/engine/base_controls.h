// The plain controls of this generation on its element base: the skin
// frame (tiled pieces), the GDI-painted canvas, the textured quad and the
// two buttons. Their element-free parts are the core's (LayoutStylePieces,
// PaintCanvas, AcceptQuad).
#pragma once

#include "chess/engine/gui.h"
#include "engine/controls/paint_canvas.h"
#include "engine/controls/push_button_group.h"
#include "engine/surface/scene.h"

#include <cstdint>
#include <memory>

namespace chess::engine {

using ::engine::PaintCanvas;
using ::engine::SceneImageSource;

class uiStyleCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  // Looks of 1, 2, 3, 4, 8 and 9 frames tile their pieces over the control;
  // others paint like a plain element.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // 0 lays two- and three-frame looks out horizontally, else vertically.
  // The caller redraws.
  uint32_t SetStyle(uint32_t style);
  uint32_t GetStyle() const { return style_; }

 private:
  uint32_t style_ = 0;
};

class uiPaintCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  uiPaintCtrl();
  ~uiPaintCtrl() override;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  HDC GetCanvasDC() const { return canvas_->dc(); }
  BOOL ClearCanvas(uint32_t colour, uint8_t alpha);
  // The DC's drawing into the texture, the key colour transparent.
  BOOL UpdateCanvas(uint32_t key, uint8_t alpha);

 private:
  std::unique_ptr<PaintCanvas> canvas_;
};

class uiQuadCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // The core's quad rule; the element takes the quad's size (0 x 0 cleared).
  BOOL SetQuad(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t opacity);
  BOOL ApplyQuad(const SceneImageSource* quad);
  const SceneImageSource* GetQuad() const { return quad_.texture != 0 ? &quad_ : nullptr; }

 private:
  SceneImageSource quad_{};
};

// Notification codes of the buttons.
enum ButtonNotify : uint32_t {
  kNotifyButtonClick = 544,
  kNotifyPushButtonChanged = 545,
  kNotifyGroupButtonChanged = 546,
};

// Four looks (normal, hover, pressed, disabled) from the animation's frames.
class uiButton : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  // A press held longer repeats the click on every update (auto repeat).
  static constexpr uint32_t kRepeatDelayMs = 500;
  // Frames of its look: normal, hover, pressed, disabled.
  static constexpr int32_t kFrames = 4;
  using GUI::Create;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value = 0);
  void SetEnable(BOOL enabled);
  BOOL IsEnable() const { return enabled_; }
  void SetAutoRepeat(BOOL on) {
    autoRepeat_ = on;
    if (on) WantUpdates();
  }
  void SetDoubleClick(BOOL on) { doubleClick_ = on; }
  // Notification 544 with the enabled flag.
  virtual void Click();
  BOOL OnUpdate(float seconds) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

 private:
  // The look the button's state asks for.
  int32_t Look() const;
  void ShowLook() { SetFrame(Look(), TRUE, FALSE); }
  BOOL enabled_ = TRUE;
  BOOL autoRepeat_ = FALSE;
  BOOL doubleClick_ = FALSE;
  bool pressed_ = false;
  uint32_t pressTime_ = 0;
};

// Two looks (unchecked, checked); grouped buttons among siblings.
class uiPushButton : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kNoGroup = ::engine::kNoButtonGroup;
  using GUI::Create;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value = 0);
  // Checking a grouped button unchecks its group's siblings; unchecking a
  // grouped button does nothing. The checked flag.
  BOOL SetCheck(BOOL checked);
  BOOL GetCheck() const { return checked_; }
  void SetGroup(int32_t group) { group_ = group; }
  int32_t GetGroup() const { return group_; }
  void SetEnable(BOOL enabled) { enabled_ = enabled; }
  // 546 with the checked flag for a grouped button, else 545.
  virtual void Click();
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

 private:
  void ShowChecked(BOOL checked);
  BOOL enabled_ = TRUE;
  BOOL checked_ = FALSE;
  int32_t group_ = kNoGroup;
};

}  // namespace chess::engine
