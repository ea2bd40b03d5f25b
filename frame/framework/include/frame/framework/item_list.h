// The gift popup: one line of text on a background, over the whole
// framework while shown. A press on the text tells the event target
// (notification 4135: props id, target id) and hides the popup; a left or
// right press anywhere else only hides it.
#pragma once

#include <cstdint>

#include "frame/framework/adapter.h"

namespace frame {

// The props of the two gifts.
inline constexpr uint32_t kGiftRose = 50;
inline constexpr uint32_t kGiftDiamond = 51;

class ItemList : public adapter::Element {
 public:
  // wParam the props id, lParam the target's 64-bit id (high word the area id).
  static constexpr uint32_t kNotifyUseGift = 4135;
  static constexpr uint32_t kTextHover = 0xFF0000FFu;
  static constexpr uint32_t kTextNormal = 0xFFFFFFFFu;

  // Sets the text, the props and the target; the background takes the
  // text's size plus (20, 32) with the text at (10, 16) inside it.
  void ShowGift(const char* text, uint32_t props_id, uint32_t low, uint32_t high);

  uint32_t props_id() const { return props_id_; }
  uint64_t target() const { return (uint64_t{target_high_} << 32) | target_low_; }
  adapter::TextCtrl* text() const { return text_; }
  adapter::Element* background() const { return background_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  adapter::Element* background_ = nullptr;  // "背景", takes no mouse input
  adapter::TextCtrl* text_ = nullptr;       // "Test", sized to its text
  uint32_t props_id_ = 0;
  uint32_t target_low_ = 0;
  uint32_t target_high_ = 0;
};

}  // namespace frame
