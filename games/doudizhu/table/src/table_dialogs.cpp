/*
 * Builds two draggable dialogs from child controls, one with a message and one with four switches,
 * and reports the outcome through kNotifyDialogClosed. The children have the dialog as their event
 * target, so clicks arrive in OnNotify, which hides the dialog before it notifies. ShowText,
 * ShowSettings and FlagWord use the child pointers unchecked and need a Create that succeeded.
 */
#include "doudizhu/table/table_dialogs.h"

#include <memory>

namespace doudizhu {
namespace {

// A child made by `make` and added at (x, y); null when either fails.
template <typename Element, typename Make>
Element* AddPart(engine::GUI* parent, int32_t x, int32_t y, Make make) {
  // Owned here until AddChild succeeds, so a failed part is destroyed on return. After that the
  // returned pointer is no longer an owner.
  auto part = std::make_unique<Element>();
  if (!make(*part) || parent->AddChild(part.get(), x, y) == 0) return nullptr;
  return part.release();
}

engine::uiButton* AddButton(engine::GUI* parent, const char* name, const char* look, int32_t x, int32_t y) {
  return AddPart<engine::uiButton>(parent, x, y,
                                   [&](engine::uiButton& b) { return b.Create(name, look, parent) != 0; });
}

}  // namespace

const engine::EngineTypeInfo MessageDialog::kTypeInfo{"MessageDialog", sizeof(MessageDialog), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* MessageDialog::GetTypeInfo() const { return &kTypeInfo; }

int MessageDialog::Create(engine::GUI* event_target) {
  if (CreateWithTexture("退出对话框", kDialogBack, 0, 0, 0, 0, event_target, nullptr) == 0) return 0;
  SetDraggable(1);
  text_ = AddPart<engine::uiTextCtrl>(this, 15, 35, [&](engine::uiTextCtrl& t) {
    if (t.GUI::Create("提示", 180, 35, this, nullptr) == 0) return false;
    t.SetTextColor(0xFF000000);
    // Disabled so that the text does not take the mouse from the dialog beneath it.
    t.Enable(0);
    return true;
  });
  ok_ = AddButton(this, "确认", kDialogOk, 35, 75);
  cancel_ = AddButton(this, "取消", kDialogCancel, 120, 75);
  close_ = AddButton(this, "关闭", kDialogClose, 186, 7);
  // A part that failed is null and the later ones are still tried; the failure shows only here.
  return text_ != nullptr && ok_ != nullptr && cancel_ != nullptr && close_ != nullptr ? 1 : 0;
}

void MessageDialog::ShowText(const char* text) {
  BringToFront();
  Show();
  text_->SetText(text, 0);
}

// Every way of closing is reported: 1 for the confirm button, 0 for the other two.
void MessageDialog::OnNotify(engine::GUI* sender, int32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return;
  if (sender != ok_ && sender != cancel_ && sender != close_) return;
  Hide();
  Notify(kNotifyDialogClosed, sender == ok_ ? 1 : 0, 0);
}

const engine::EngineTypeInfo SettingsDialog::kTypeInfo{"SettingsDialog", sizeof(SettingsDialog),
                                                       &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* SettingsDialog::GetTypeInfo() const { return &kTypeInfo; }

int SettingsDialog::Create(engine::GUI* event_target) {
  if (CreateWithTexture("设置对话框", kTablePanel, 0, 44, 203, 135, event_target, nullptr) == 0) return 0;
  SetDraggable(1);
  struct Toggle {
    const char* name;
    int32_t x, y;
  };
  // The order is the bit order of the flag word, on which ShowSettings and FlagWord both rely;
  // moving an entry changes what its bit means.
  const Toggle toggles[4] = {{"声音", 17, 39}, {"动画", 17, 69}, {"窗口置顶", 107, 39}, {"窗口提示", 107, 69}};
  for (int bit = 0; bit < 4; ++bit) {
    toggles_[bit] = AddPart<engine::uiPushButton>(this, toggles[bit].x, toggles[bit].y, [&](engine::uiPushButton& p) {
      return p.Create(toggles[bit].name, kDialogToggle, this) != 0;
    });
    if (toggles_[bit] == nullptr) return 0;
  }
  ok_ = AddButton(this, "确认", kDialogOk, 71, 100);
  cancel_ = AddButton(this, "取消", kDialogCancel, 133, 100);
  close_ = AddButton(this, "关闭", kDialogClose, 179, 7);
  return ok_ != nullptr && cancel_ != nullptr && close_ != nullptr ? 1 : 0;
}

// Flags of 5, binary 0101, check toggles 0 and 2. Bits above 3 are ignored, and FlagWord returns
// them as 0.
void SettingsDialog::ShowSettings(uint32_t flags) {
  for (int bit = 0; bit < 4; ++bit) toggles_[bit]->SetChecked((flags >> bit) & 1u);
  BringToFront();
  Show();
}

uint32_t SettingsDialog::FlagWord() const {
  uint32_t word = 0;
  for (int bit = 0; bit < 4; ++bit) word |= toggles_[bit]->IsChecked() != 0 ? 1u << bit : 0u;
  return word;
}

void SettingsDialog::OnNotify(engine::GUI* sender, int32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return;
  if (sender == ok_) {
    Hide();
    Notify(kNotifyDialogClosed, FlagWord(), 0);
  } else if (sender == cancel_ || sender == close_) {
    Hide();
  }
}

}  // namespace doudizhu
