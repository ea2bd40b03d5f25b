// The settings and help panel.
#include "tilematch/client/game_panel.h"

#include <algorithm>
#include <memory>

#include "tilematch/client/hit_panel.h"
#include "tilematch/client/outline_label.h"
#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

// Creates a button as a child of the panel and also passes the panel to Create, so that clicks
// reach GamePanel::OnNotify. The result is null if creation fails.
template <typename Button>
Button* AddButton(GUI* panel, const char* name, const char* look, int x, int y) {
  return engine::AdoptChild(
      panel, std::make_unique<Button>(), [&](Button& b) { return b.Create(name, look, panel) != FALSE; }, x, y);
}

OutlineLabel* AddCaption(GUI* panel, const char* name, int width, const char* text, int x, int y) {
  OutlineLabel* label = engine::AdoptChild(
      panel, std::make_unique<OutlineLabel>(),
      [&](OutlineLabel& l) { return l.Create(name, width, 30, nullptr, 0) != FALSE; }, x, y);
  if (label == nullptr) return nullptr;
  label->SetColors(0xFFFFFFFF, 0xFF100000);
  label->SetText(text, OutlineLabel::kDefaultFormat, 2, 0);
  label->Enable(FALSE);  // a caption takes no clicks
  return label;
}

}  // namespace

const TypeInfo GamePanel::kTypeInfo = {"GamePanel", sizeof(GamePanel), &GUI::kTypeInfo};
const TypeInfo* GamePanel::GetTypeInfo() { return &kTypeInfo; }

// mode_ must be set before the panel is created, because it decides which children exist.
BOOL GamePanel::OnCreate(int32_t width, int32_t height) {
  closeButton_ = AddButton<engine::uiButton>(this, "关闭", "Default.dlgbuttonclose", width - 30, 7);
  moreHelpButton_ = AddButton<engine::uiButton>(this, "MoreHelp", "Default.MoreHelp", width - 65, height - 55);
  if (closeButton_ == nullptr || moreHelpButton_ == nullptr) return FALSE;
  moreHelpButton_->Show(FALSE);
  SetDraggable(TRUE);
  // A help panel stops here: its switches, captions, OK and cancel buttons stay null, and the
  // other methods have to allow for that.
  if (mode_ == kHelpPanel) return TRUE;
  soundSwitch_ = AddButton<engine::uiPushButton>(this, "声音", "Default.dlgpushbutton", 17, 39);
  musicSwitch_ = AddButton<engine::uiPushButton>(this, "动画", "Default.dlgpushbutton", 17, 69);
  okButton_ = AddButton<engine::uiButton>(this, "确认", "Default.dlgbuttonok", 71, 100);
  cancelButton_ = AddButton<engine::uiButton>(this, "取消", "Default.dlgbuttoncancel", 133, 100);
  soundCaption_ = AddCaption(this, "播放音效", 50, "播放音效", 37, 32);
  musicCaption_ = AddCaption(this, "播放背景", 80, "播放背景音乐", 37, 62);
  return soundSwitch_ != nullptr && musicSwitch_ != nullptr && okButton_ != nullptr && cancelButton_ != nullptr &&
         soundCaption_ != nullptr && musicCaption_ != nullptr;
}

void GamePanel::OnDragging(POINT& position) {
  // Screen positions: the panel stays wholly inside its parent.
  if (GUI* parent = GetParent()) {
    const int left = parent->GetScreenX(), top = parent->GetScreenY();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a panel wider than its parent sticks to the left edge. With the parent at 100 and
    // 800 wide, a panel 200 wide can move from 100 to 700.
    position.x = std::clamp<int32_t>(position.x, left, std::max(left, left + parent->GetWidth() - GetWidth()));
    position.y = std::clamp<int32_t>(position.y, top, std::max(top, top + parent->GetHeight() - GetHeight()));
  }
  GUI::OnDragging(position);
}

// The switches exist in settings mode alone, hence the test. Values below 1 show as off. This
// overload hides the one-argument Show of the base class, so the panel's own code calls GUI::Show
// by its full name.
void GamePanel::Show(int32_t sound, int32_t music) {
  if (mode_ == kSettingsPanel) {
    soundSwitch_->SetCheck(sound >= 1);
    musicSwitch_->SetCheck(music >= 1);
  }
  GUI::Show(TRUE);
}

LRESULT GamePanel::OnNotify(GUI* sender, UINT code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  // The null test matters in help mode, where okButton_ and cancelButton_ are null and a null
  // sender would otherwise match them.
  if (sender != nullptr && sender == okButton_) {
    // Bit 0 is the sound and bit 1 the music, so both switched on give 3. The cancel and close
    // buttons hide the panel without sending a result.
    const uint32_t value = (soundSwitch_->IsChecked() ? 1u : 0u) + (musicSwitch_->IsChecked() ? 2u : 0u);
    Notify(kNotifyPanelResult, value, 0);
    GUI::Show(FALSE);
  } else if (sender != nullptr && (sender == cancelButton_ || sender == closeButton_)) {
    GUI::Show(FALSE);
  }
  return 0;
}

}  // namespace tilematch::client
