/*
 * Builds the room's command buttons, lays them out from the right edge and turns their clicks into
 * command codes; it also reads the toolbar definition file and fills the menu of further functions
 * from it. OnCreate makes every button up front, but a command counts as enabled only after
 * AddCommand, and SetCommandVisible and GetCommandButton ignore the rest. The order of the
 * AddCommand calls is the order of the layout. The menu uses its own command numbers, which
 * kMoreMenuCommands maps from the toolbar's.
 */
#include "room_toolbar.h"

#include <algorithm>
#include <cstdlib>

#include <tinyxml.h>

#include "QrLib/Controls/QrSkinMenu.h"
#include "commands/room_commands.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"

namespace TableRoomOne {

const engine::EngineTypeInfo SplitButton::kTypeInfo = {"SplitButton", sizeof(SplitButton), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo RoomToolBar::kTypeInfo = {"RoomToolBar", sizeof(RoomToolBar),
                                                       &engine::uiStyleCtrl::kTypeInfo};

namespace {

// One row per button. The name and skin go to its creation, and shown is its visibility before the
// controller sets any.
struct ButtonSpec {
  uint32_t command;
  const char* name;
  const char* skin;
  bool shown;
};

// In the order of creation.
constexpr ButtonSpec kButtons[] = {
    {kCommandScoreReset, "积分清零", "RoomRes.ToolBarBtnJoin", false},
    {kCommandFastPay, "快速支付", "RoomRes.ToolBarBtnFastPay", false},
    {kCommandReconnect, "重连房间", "RoomRes.ToolBarBtnRelink", false},
    {kCommandJoin, "下拉按钮", "RoomRes.ToolBarBtnJoin", false},
    {kCommandFind, "找人", "RoomRes.ToolBarBtnFind", false},
    {kCommandOwnTable, "本桌", "RoomRes.ToolBarBtnSite", false},
    {kCommandTableSettings, "桌子设置", "RoomRes.ToolBarBtnSetup", false},
    {kCommandHelp, "游戏帮助", "RoomRes.ToolBarBtnHelp", false},
    {kCommandShop, "商城", "RoomRes.ToolBarBtnJoin", false},
    {kCommandBank, "银行", "RoomRes.ToolBarBtnBank", false},
    {kCommandMore, "更多功能", "RoomRes.ToolBarBtnTools", false},
    {kCommandExit, "退出", "RoomRes.ToolBarBtnExit", true},
};

}  // namespace

// --- SplitButton ---

const engine::EngineTypeInfo* SplitButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL SplitButton::CreateButton(const char* name, const char* animation) {
  return CreateWithAnimationEx(name, animation, 0, 4, 0, 0, nullptr, 0);
}

void SplitButton::SetVisualState(int32_t state, int32_t x, int32_t extra) {
  int32_t frame = kFrameNormal;
  if (state == 1) frame = kFrameHot;
  // With a width of 80 and an arrow of 16 the border is at 64: x = 65 presses the arrow and x = 64
  // the main part. Click draws the same border, so the part that looks pressed is the part that is
  // reported.
  if (state == 2) frame = x > GetWidth() - arrow_width_ ? kFrameArrowPressed : kFrameMainPressed;
  SetFrame(frame, extra ? FALSE : TRUE, FALSE);
  Invalidate(nullptr, FALSE);
}

void SplitButton::Click(int32_t x) {
  // RoomToolBar::OnNotify passes both values on under kCommandJoin, so the 1 or 0 in lparam is how
  // the receiver tells the main part from the arrow.
  Notify(engine::kNotifyButtonClick, static_cast<WPARAM>(identifier_), x <= GetWidth() - arrow_width_ ? 1 : 0);
}

void SplitButton::OnMouseEnter() {
  if (enabled_) SetVisualState(1, 0, 0);
}

void SplitButton::OnMouseLeave() {
  if (enabled_) SetVisualState(0, 0, 0);
}

// The press and release states only change the look; the notification is sent for the click state
// alone. A disabled button ignores them all.
void SplitButton::OnLButton(int32_t x, int32_t, int32_t state) {
  if (!enabled_) return;
  switch (state) {
    case engine::kButtonDown:
      SetVisualState(2, x, 0);
      break;
    case engine::kButtonUp:
      SetVisualState(1, x, 0);
      break;
    case engine::kButtonClick:
      Click(x);
      break;
    default:
      // The button stays hot only if the pointer is still over it and the release did not happen
      // elsewhere; otherwise it returns to normal.
      SetVisualState(GetHoverElement() == this && state != engine::kButtonReleasedElsewhere ? 1 : 0, x, 0);
      break;
  }
}

// --- RoomToolBar ---

const engine::EngineTypeInfo* RoomToolBar::GetTypeInfo() const { return &kTypeInfo; }

BOOL RoomToolBar::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  engine::uiEditCtrl* title = engine::AdoptChild(this, std::make_unique<engine::uiEditCtrl>(), [](engine::uiEditCtrl& e) {
    return e.Create("房间标题", 0, 12, nullptr, 0) != FALSE;
  });
  if (!title) return FALSE;
  title->SetTextColor(0xFFFFFFFFu);
  title->SetText(" ", -1, FALSE);
  title->SetReadOnly(TRUE);
  title->Show(TRUE);
  title_ = title;

  // The index is used for both the table and buttons_, which has 12 slots for the 12 rows. A new
  // row needs a larger array in the class, or the last write goes past its end.
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonSpec& spec = kButtons[i];
    GUI* button = nullptr;
    // Join alone has an arrow part and so needs the split button; the arrow width is set before
    // the button is created.
    if (spec.command == kCommandJoin) {
      button = engine::AdoptChild(this, std::make_unique<SplitButton>(), [&](SplitButton& join) {
        join.SetArrowWidth(kJoinArrowWidth);
        return join.CreateButton(spec.name, spec.skin) != FALSE;
      });
    } else {
      button = engine::AdoptChild(this, std::make_unique<engine::uiButton>(), [&](engine::uiButton& plain) {
        return plain.Create(spec.name, spec.skin, nullptr) != FALSE;
      });
    }
    // One button that cannot be made fails the whole toolbar.
    if (!button) return FALSE;
    button->Show(spec.shown ? TRUE : FALSE);
    buttons_[i] = {spec.command, button};
    if (spec.command == kCommandJoin) join_ = static_cast<SplitButton*>(button);
  }
  return TRUE;
}

void RoomToolBar::OnSize(int32_t width, int32_t height) {
  // Exit goes to the right edge even when its command has not been added, since it is the one
  // button shown from the start.
  if (GUI* exit = ButtonOf(kCommandExit)) exit->SetPosition(width - exit->GetWidth(), 0);
  int32_t x = width;
  // Buttons are placed leftwards in the order they were added. In a width of 1000, exit (40 wide)
  // added first lands at 960 and the next (60 wide) at 900. Hidden buttons take no room, so the
  // others close up.
  for (uint32_t command : commands_) {
    GUI* button = ButtonOf(command);
    if (!button || !button->IsVisible()) continue;
    x -= button->GetWidth();
    button->SetPosition(x, 0);
  }
  if (title_ && join_) {
    title_->SetPosition(8, 8);
    // The title fills the space from x = 8 to the join button's left edge: with join at 300 it is
    // 292 wide.
    title_->SetSize(join_->GetX() - title_->GetX(), 12);
  }
  uiStyleCtrl::OnSize(width, height);
}

LRESULT RoomToolBar::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender) {
    // The child reports a plain click; the slot table gives the command it stands for. Clicks from
    // other senders go to the base class.
    for (const Slot& slot : buttons_)
      if (slot.button == sender) return Notify(slot.command, wparam, lparam);
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

void RoomToolBar::AddCommand(uint32_t command) {
  // Adding a command neither shows its button nor lays anything out; SetCommandVisible does that
  // afterwards. 1025 passes the range test although no button has it, so its lookup gives null.
  if (command < kCommandFirst || command > kCommandLast || IsEnabled(command)) return;
  commands_.push_back(command);
}

void RoomToolBar::SetCommandVisible(uint32_t command, int visible, int relayout) {
  // A command that was not added returns here, before the layout, even when relayout is set.
  if (!IsEnabled(command)) return;
  if (GUI* button = ButtonOf(command)) button->Show(visible ? TRUE : FALSE);
  if (relayout) OnSize(GetWidth(), GetHeight());
}

engine::GUI* RoomToolBar::GetCommandButton(uint32_t command) const {
  return IsEnabled(command) ? ButtonOf(command) : nullptr;
}

void RoomToolBar::SetTitle(const char* text) {
  if (title_) title_->SetText(text ? text : "", -1, FALSE);
}

engine::GUI* RoomToolBar::ButtonOf(uint32_t command) const {
  for (const Slot& slot : buttons_)
    if (slot.command == command) return slot.button;
  return nullptr;
}

bool RoomToolBar::IsEnabled(uint32_t command) const {
  // A linear search is enough, as the range and the duplicate test in AddCommand keep the list to
  // 13 entries at most.
  return std::find(commands_.begin(), commands_.end(), command) != commands_.end();
}

// --- the toolbar definition file ---

namespace {

// The items the queue modes leave out of the "更多功能" menu.
constexpr uint32_t kNotInQueueModes[] = {12823, 12826, 12827, 12819, 12824};

// Callers turn these attributes into strings and numbers without a further test, so an element
// lacking one must be refused here; a null pointer would break both conversions.
bool IsButtonElement(const TiXmlElement& e) {
  return e.Attribute("Name") && e.Attribute("Command") && e.Attribute("Show") && e.Attribute("Tips");
}

// The attribute must exist. Text that is not a number gives 0, which matches no toolbar command.
uint32_t CommandOf(const TiXmlElement& e) { return static_cast<uint32_t>(std::atoi(e.Attribute("Command"))); }

// The first button entry of the file with this command.
const TiXmlElement* FindButtonElement(const TiXmlDocument& document, uint32_t command) {
  const TiXmlElement* root = document.RootElement();
  // Only direct children of the root are searched, so the menu items nested under a button are
  // never taken for buttons.
  for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
    if (IsButtonElement(*e) && CommandOf(*e) == command) return e;
  return nullptr;
}

}  // namespace

std::vector<ToolbarButtonEntry> ReadToolbarButtons(const TiXmlDocument& document) {
  std::vector<ToolbarButtonEntry> buttons;
  const TiXmlElement* root = document.RootElement();
  for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
    if (!IsButtonElement(*e)) continue;
    buttons.push_back({e->Attribute("Name"), CommandOf(*e), std::atoi(e->Attribute("Show")), e->Attribute("Tips")});
  }
  return buttons;
}

std::vector<ToolbarMenuEntry> ReadMoreMenuEntries(const TiXmlDocument& document) {
  std::vector<ToolbarMenuEntry> entries;
  const TiXmlElement* more = FindButtonElement(document, kCommandMore);
  for (const TiXmlElement* e = more ? more->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
    // Menu items need no Tips, so IsButtonElement would be too strict here; the three attributes
    // read below are still required.
    if (!e->Attribute("Name") || !e->Attribute("Command") || !e->Attribute("Show")) continue;
    entries.push_back({e->Attribute("Name"), CommandOf(*e), std::atoi(e->Attribute("Show"))});
  }
  return entries;
}

uint32_t MoreMenuCommandOf(uint32_t toolbar_command) {
  // For example 1034 gives 12821. 1035 is not in the table, so the menu cannot contain itself.
  for (const MoreMenuCommand& c : kMoreMenuCommands)
    if (c.toolbar_command == toolbar_command) return c.menu_command;
  return 0;
}

void FillMoreMenu(QrLib::QrSkinMenu& menu, const TiXmlDocument& document, bool bank_shown, int room_mode) {
  menu.ClearItems();
  for (const ToolbarMenuEntry& entry : ReadMoreMenuEntries(document)) {
    const uint32_t command = MoreMenuCommandOf(entry.command);
    // 0 means the file names a command the menu does not know; the entry is logged and the rest
    // are still added.
    if (!command) {
      engine::WriteLog(1, "无效的工具栏Menu项");
      continue;
    }
    // The entry follows the bank button, so the menu offers no bank while the toolbar hides it.
    if (entry.command == kCommandBank && !bank_shown) continue;
    menu.AppendItem(command, entry.name.c_str(), -1, FALSE, 0);
  }
  if (!IsQueueMode(room_mode)) return;
  for (uint32_t command : kNotInQueueModes) {
    // The file may list a command twice, so removal repeats until the count stops falling. With 9
    // items, two of them 12826, it goes 9, 8, 7; the next call removes nothing, 7 < 7 fails and
    // the loop ends.
    int before = menu.ItemCount();
    while (menu.RemoveItem(command) < before) before = menu.ItemCount();
  }
}

}  // namespace TableRoomOne
