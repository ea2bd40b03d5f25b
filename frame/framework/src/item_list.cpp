/*
 * Shows a text over a stretched background and lets the player accept it with a click. OnCreate
 * builds the two children, and ShowGift stores the item and its target and fits the background to
 * the text. A press on the text sends kNotifyUseGift and then hides the popup, while a press on
 * the popup itself only hides it.
 */
#include "frame/framework/item_list.h"

#include <memory>
#include <new>

#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"

namespace frame {

namespace {

constexpr char kBackgroundLook[] = "Framework.BackItemList";
constexpr int32_t kPress = 1;

}  // namespace

BOOL ItemList::OnCreate(int32_t width, int32_t height) {
  auto* background = engine::AdoptChild(
      this, std::unique_ptr<adapter::Element>(new (std::nothrow) adapter::Element), [](adapter::Element& e) {
        // Without its look the background is a plain one: the popup still works.
        if (e.CreateWithAnimation("背景", kBackgroundLook, 1, 1, nullptr, 0)) return true;
        engine::WriteLog(0, "ItemList: no %s", kBackgroundLook);
        return e.Create("背景", 1, 1, nullptr, 0) != FALSE;
      });
  if (!background) return FALSE;
  background_ = background;
  background_->SetStretch(TRUE);
  background_->Enable(FALSE);
  auto* text = engine::AdoptChild(
      this, std::unique_ptr<adapter::TextCtrl>(new (std::nothrow) adapter::TextCtrl),
      [](adapter::TextCtrl& e) { return e.Create("Test", 1, 1, nullptr, 0) != FALSE; }, 10, 16);
  if (!text) return FALSE;
  text_ = text;
  text_->SetAutoSize(TRUE);
  text_->SetTextColor(kTextNormal);
  return adapter::Element::OnCreate(width, height);
}

void ItemList::ShowGift(const char* text, uint32_t props_id, uint32_t low, uint32_t high) {
  props_id_ = props_id;
  target_low_ = low;
  target_high_ = high;
  if (!text_ || !background_) return;
  // The popup may have been hidden by a press while the text still had its hover colour.
  text_->SetTextColor(kTextNormal);
  text_->SetText(text, 0);
  background_->SetPosition(0, 0);
  // The text sizes itself, so it must be set before it is measured. A text of 100 by 16 gives a
  // background of 120 by 48, which leaves 10 at each side and 16 above and below.
  background_->SetSize(text_->GetWidth() + 20, text_->GetHeight() + 32);
  text_->SetPosition(10, 16);
}

void ItemList::OnLButton(int32_t, int32_t, int32_t state) {
  if (state == kPress) Show(FALSE);
}

void ItemList::OnRButton(int32_t, int32_t, int32_t state) {
  if (state == kPress) Show(FALSE);
}

LRESULT ItemList::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (!text_ || sender != text_) return 0;
  switch (code) {
    case engine::kNotifyMouseEnter:
      text_->SetTextColor(kTextHover);
      break;
    case engine::kNotifyMouseLeave:
      text_->SetTextColor(kTextNormal);
      break;
    case engine::kNotifyLButton:
    case engine::kNotifyRButton:
    case engine::kNotifyMButton:
      // Button states other than a press neither send the gift nor close the popup.
      if (static_cast<int32_t>(wparam) != kPress) break;
      Notify(kNotifyUseGift, props_id_, static_cast<LPARAM>(target()));
      Show(FALSE);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace frame
