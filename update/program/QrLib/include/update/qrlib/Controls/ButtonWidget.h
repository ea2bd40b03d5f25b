// A push button drawn from the state images of a key prefix (".normal",
// ".hot", ".pushed", ".disable"; a missing one draws the normal image) at
// their natural size, with an optional centred text. A release inside with
// a button of the mask (left by default), Enter, or Space released notify
// the click listeners with the button.
#pragma once

#include "QrLib/Widget/Controls/LabelWidget.h"
#include "update/qrlib/Widget/Widget.h"

namespace update::qrlib {

class ButtonWidget : public Kit<QrLib::LabelWidget> {
 public:
  enum State { kNormal = 0, kHot = 1, kPushed = 2, kDisabled = 3 };
  // DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS
  static constexpr UINT kButtonFormat = 0x8825;

  ButtonWidget();

  BOOL OnButtonDown(const WidgetEvent& event) override;
  BOOL OnDragMove(const WidgetEvent& event) override;
  void OnButtonUp(const WidgetEvent& event, int cancelled) override;
  void OnMouseMove(const WidgetEvent& event) override;
  void OnMouseEnter(const WidgetEvent& event) override;
  void OnMouseLeave(const WidgetEvent& event) override;
  BOOL OnKeyDown(const WidgetEvent& event) override;
  BOOL OnKeyUp(const WidgetEvent& event) override;
  void OnRefresh() override;
  void Draw(SkinDC& dc) override;

  // Looks the four state images up.
  void SetImagePrefix(const std::string& prefix);
  const std::string& GetImagePrefix() const { return prefix_; }
  // Enabling a disabled button makes it normal, disabling makes it
  // disabled (it then swallows presses); each change invalidates.
  void Enable(BOOL enable);
  BOOL IsButtonEnabled() const { return state_ != kDisabled; }
  State GetState() const { return state_; }
  // The widget-event button bits that push the button (8: left).
  void SetButtonMask(uint32_t mask) { mask_ = mask; }
  // The normal image's size, or 16 x 14 without one.
  SIZE GetPreferredSize() const;
  // The image drawn for a state.
  const SkinImage* GetStateImage(State state) const;

  ClickListenerList& Listeners() { return listeners_; }

 private:
  void SetState(State state);
  bool Inside(const WidgetEvent& event) const;
  void NotifyClick();

  State state_ = kNormal;
  uint32_t mask_ = QrLib::kWidgetLButton;
  std::string prefix_;
  const SkinImage* images_[4] = {nullptr, nullptr, nullptr, nullptr};
  ClickListenerList listeners_;
};

}  // namespace update::qrlib
