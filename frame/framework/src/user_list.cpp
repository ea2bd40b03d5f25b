/*
 * Shows players as rows of a list control with two scroll bars, one formatted cell per configured
 * column. UpdatePlayerRow is the entry point for data: it finds or adds the player's row and fills
 * it through UserListCellText, masking where asked. The rows_ map ties the 64-bit player id to the
 * list's row key and must stay in step with the list. Clicks come back through OnNotify, which
 * turns a row key into an id and passes it to the installed callbacks. SetConfig has to succeed
 * before CreateChildren, and both before rows can be written.
 */
#include "frame/framework/user_list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/controls/scroll_bar_codes.h"
#include "engine/gui/adopt_child.h"
#include "engine/gui/gui_notify_codes.h"
#include "frame/framework/column_header.h"
#include "frame/framework/config_panel.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/game_hooks.h"

namespace frame {

namespace {

// Indexed by column kind, so the order must agree with the cases in UserListCellText and
// MaskedCellText. The 37 titles listed cover kinds 0 to 36; an element past them would be null,
// which UserListHeaderText hands on as "no title".
constexpr const char* kHeaders[kUserListColumnKinds] = {
    "区域", "数字帐号", "昵称", "性别", "会员", "银行", "权利", "魅力", "贡献", "元宝",
    "家族", "职务", "头像", "类型积分", "财富", "积分", "游戏豆", "经验", "胜", "负",
    "和", "逃跑", "玩家状态", "座位", "客户端", "IP", "IP地址", "网速", "客户端类型", "硬件标志",
    "机器人", "匿名", "财富等级", "积分等级", "经验等级", "盘数", "游戏状态"};

constexpr int32_t kWheelStep = 10;
constexpr int32_t kBarPage = 10;

std::string Decimal(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, value);
  return text;
}

}  // namespace

// Returns nullptr for a kind out of range, and BuildColumns skips such a column. The range test
// comes first, so it also guards the kinds answered by the switch.
const char* UserListHeaderText(int kind) {
  if (kind < 0 || kind >= kUserListColumnKinds) return nullptr;
  if constexpr (adapter::kUserListOfTheTable) {
    // This build's titles where they differ.
    switch (kind) {
      case 32:
      case 33: return "等级";
      case 36: return "状态";
      case 37: return "胜率";
      default: break;
    }
  }
  return kHeaders[kind];
}

// Hides the value behind a fixed text, so the result does not even depend on whether the cell was
// empty. A kind not named here passes through unchanged: a new column that identifies a player
// needs its own case.
std::string MaskedCellText(int kind, const std::string& text) {
  switch (kind) {
    case 2: return "******";
    case 1:   // the number id and the address would tell the player apart
    case 26:
    case 3:
    case 4:
    case 11:
    case 22:
    case 23:
    case 25:
    case 27:
    case 34:
    case 35:
    case 37: return "*";
    default: return text;
  }
}

// The casts choose the signed width before Decimal widens the value to 64 bits. A 16-bit seat of
// 0xFFFF therefore prints as -1, not 65535. Kinds without a value give an empty string, so the
// cell stays blank instead of failing.
std::string UserListCellText(int kind, const Player& p) {
  switch (kind) {
    case 0: return Decimal(static_cast<int32_t>(p.GetAreaId()));
    case 1: return Decimal(static_cast<int32_t>(p.GetNumberId()));
    case 2: return p.GetNickname();
    case 3: return p.IsGender1() ? "女" : "男";
    case 4: return p.GetMemberValue() ? "会员" : "";
    case 5: return Decimal(static_cast<int64_t>(p.GetBankAmount()));
    case 6: return Decimal(static_cast<int32_t>(p.GetRights()));
    case 7: return Decimal(static_cast<int32_t>(p.GetCharm()));
    case 10: return Decimal(static_cast<int32_t>(p.GetClan()));
    case 11: return Decimal(static_cast<int16_t>(p.GetPost()));
    case 12: return Decimal(static_cast<int32_t>(p.GetFaceNumber()));
    case 14: return Decimal(p.GetWealth());
    case 15: return Decimal(p.GetScore());
    case 17: return Decimal(static_cast<int32_t>(p.GetExperience()));
    case 18: return Decimal(static_cast<int32_t>(p.GetWins()));
    case 19: return Decimal(static_cast<int32_t>(p.GetLosses()));
    case 20: return Decimal(static_cast<int32_t>(p.GetDraws()));
    case 21: return Decimal(static_cast<int32_t>(p.GetEscapes()));
    case 22: return Decimal(static_cast<int16_t>(p.GetState()));
    case 23: return Decimal(static_cast<int16_t>(p.GetSeat()));
    case 24: return Decimal(static_cast<int32_t>(p.GetClientValue()));
    case 25: {
      char text[16];
      // Hexadecimal without leading zeros: 0x0100007F prints as "100007F". Eight digits and the
      // terminator fit easily in the 16 bytes.
      std::snprintf(text, sizeof text, "%X", p.GetAddress());
      return text;
    }
    case 26: return p.GetAddressText();
    case 27: return Decimal(static_cast<int16_t>(p.GetNetworkSpeed()));
    case 30: return p.GetRobotValue() ? "机器人" : "";
    case 31: return p.GetAnonymous() ? "匿名" : "认证";
    case 32: return p.GetWealthTitle();
    case 33: return p.GetScoreTitle();
    case 34: return p.GetExperienceTitle();
    case 35: return Decimal(static_cast<int32_t>(p.GetGamesPlayed()));
    case 36:
      switch (p.GetGameStatus()) {
        case 1: return "等待";
        case 2: return "准备";
        case 3: return "游戏";
        case 4: return "逃跑";
        // With no game status to show, a spectator is still recognised by the player state; others
        // get an empty cell.
        default: return p.GetState() == kPlayerStateLookerOn ? "旁观" : "";
      }
    case 37: {
      if constexpr (!adapter::kUserListOfTheTable) return {};
      const uint32_t games = p.GetGamesPlayed();
      // Keeps the division below from running with zero games. Otherwise 3 wins in 8 games give 3
      // * 100.0 / 8 = 37.5, shown as "37.5%".
      if (games == 0) return "0%";
      char text[32];
      std::snprintf(text, sizeof text, "%0.1f%%", static_cast<double>(p.GetWins()) * 100.0 / games);
      return text;
    }
    default: return {};  // 8, 9, 13, 16, 28, 29 and kinds outside the table
  }
}

// Installs default callbacks that look the framework up at each call instead of keeping a pointer,
// so the list can be built before a framework exists. Without one, the player source yields null
// and choosing a target does nothing.
UserList::UserList() {
  player_source_ = [](uint32_t low, uint32_t high) -> Player* {
    GameFramework* framework = nullptr;
    Player* player = nullptr;
    if (GetGameFramework(&framework) == 0) framework->GetPlayer(low, high, &player);
    return player;
  };
  choose_target_ = [](uint32_t low, uint32_t high) {
    GameFramework* framework = nullptr;
    if (GetGameFramework(&framework) == 0) framework->SetChatTarget(low, high);
  };
  if constexpr (adapter::kUserListOfTheTable) {
    row_hook_ = [](uint32_t event, uint32_t low, uint32_t high) {
      GameArea* area = GetCurrentGameArea();
      if (!area) return;
      // The hook is called from OnNotify for left and right selection only, so the else branch
      // means a right selection.
      if (event == kListLeftSelect) area->OnUserRowSelected(low, high);
      else area->OnUserRowActivated(low, high);
    };
  }
}

UserList::~UserList() { rows_.clear(); }

// Keeps the pointer, not a copy: the configuration must outlive this list or be replaced by
// another call. A null argument leaves the previous one in force.
int UserList::SetConfig(const ControlConfig* config) {
  if (!config) return 0;
  config_ = config;
  return 1;
}

BOOL UserList::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  return TRUE;
}

// Can be called again: the old children go first, then bars, list, columns and layout are made in
// that order, since BuildColumns needs list_ and Layout reads the bar sizes. On failure it returns
// 0 and leaves the children made so far, which the next call removes.
int UserList::CreateChildren() {
  if (!config_) return 0;
  DestroyChildren();
  const UserListConfig& c = config_->user_list;
  h_look_ = skin_ ? c.scroll_hor + kSkinSuffix : c.scroll_hor;
  v_look_ = skin_ ? c.scroll_ver + kSkinSuffix : c.scroll_ver;
  // The style structures point into h_look_ and v_look_, which is why those strings are members.
  // Changing either string later would invalidate the pointer held here.
  h_style_ = {0, h_look_.c_str()};
  v_style_ = {1, v_look_.c_str()};
  for (auto [bar, style, name] : {std::tuple{&h_bar_, &h_style_, "横向滚动"}, std::tuple{&v_bar_, &v_style_, "纵向滚动"}}) {
    auto* made = engine::AdoptChild(this, std::make_unique<engine::uiScrollBar>(),
                                    [name = name, style = style](engine::uiScrollBar& e) {
      return e.Create(name, *style, 100, nullptr) != FALSE;
    });
    if (!made) return 0;
    *bar = made;
  }
  auto* list = engine::AdoptChild(this, std::make_unique<uiListCtrl>(), [](uiListCtrl& e) {
    return e.Create("uiListCtrl", 256, 256, nullptr, 0) != FALSE;
  });
  if (!list) return 0;
  list_ = list;
  list_->SetTextInset(8, 4);
  list_->SetSelectBkColor(c.item_select_bk_colour);
  list_->SetSelectTextColor(c.item_select_colour);
  BuildColumns();
  Layout();
  return 1;
}

// Detaches each child before deleting it, then clears the member so that later calls see it as
// absent.
void UserList::DestroyChildren() {
  if (!config_) return;
  for (adapter::Element** child : {reinterpret_cast<adapter::Element**>(&h_bar_),
                                   reinterpret_cast<adapter::Element**>(&v_bar_),
                                   reinterpret_cast<adapter::Element**>(&list_)}) {
    if (*child) {
      (*child)->RemoveFromParent(FALSE);
      delete *child;
    }
    *child = nullptr;
  }
  // The child pointers are null by now, so this only empties rows_; its keys belonged to the
  // deleted list.
  ClearRows();
}

// Empties the map and the control together, as a key left in rows_ would name a row that is gone.
// The offset and both bars return to zero so that they agree for the next fill.
void UserList::ClearRows() {
  rows_.clear();
  if (list_) {
    list_->RemoveAllRows();
    list_->SetScrollOffset(0, 0);
  }
  if (h_bar_) h_bar_->SetPos(0);
  if (v_bar_) v_bar_->SetPos(0);
}

// Rebuilds the headers from the column arrays. It returns 0 when a header cannot be made or added,
// and the columns added before that remain.
int UserList::BuildColumns() {
  if (!config_ || !list_) return 0;
  list_->RemoveColumns(-1);
  const UserListConfig& c = config_->user_list;
  for (int i = 0; i < column_count_; ++i) {
    const char* header_text = UserListHeaderText(column_kinds_[i]);
    if (!header_text) continue;
    // The first column is tested first, so a single column gets the left look even though it is
    // also the last.
    const std::string& look = i == 0 ? c.header_left : i == column_count_ - 1 ? c.header_right : c.header_middle;
    auto* header = new ColumnHeader;
    if (!header->CreateWithAnimationEx(header_text, look.c_str(), 0, 0, 0, 0, nullptr, 0)) {
      delete header;
      return 0;
    }
    // Once a valid index comes back the list owns the header; on a negative one it is still ours
    // to delete.
    const int32_t index = list_->AddColumn(0, header);
    if (index < 0) {
      delete header;
      return 0;
    }
    list_->SetColumnWidth(index, static_cast<int32_t>(column_widths_[i]));
    header->SetTextColors(c.header_text_colour, c.header_border_colour);
  }
  return 1;
}

// Replaces the column set and refills the rows. Null arrays or a count below 1 change nothing, and
// a count above the capacity is cut to it.
int UserList::SetColumns(const uint8_t* kinds, const uint32_t* widths, int count) {
  if (count <= 0 || !kinds || !widths) return 0;
  if (count > kMaxUserListColumns) count = kMaxUserListColumns;
  // The full capacity is copied whatever count says, so both arrays must have kMaxUserListColumns
  // elements.
  std::copy(kinds, kinds + kMaxUserListColumns, column_kinds_);
  std::copy(widths, widths + kMaxUserListColumns, column_widths_);
  column_count_ = count;
  // The list takes columns only while it has no rows: the listed players
  // are written again afterwards.
  std::vector<uint64_t> listed;
  // The ids are saved before rows_ is cleared, because they are the only record of who was listed.
  for (const auto& [id, row] : rows_) listed.push_back(id);
  if (list_) {
    rows_.clear();
    list_->RemoveAllRows();
  }
  BuildColumns();
  for (uint64_t id : listed) {
    // Undoes the id packing: 0x0000000100000005 splits into low 5 and high 1.
    const auto low = static_cast<uint32_t>(id), high = static_cast<uint32_t>(id >> 32);
    // Players are fetched afresh, so one the source no longer knows drops out of the list here.
    if (Player* player = player_source_ ? player_source_(low, high) : nullptr) UpdatePlayerRow(low, high, player);
  }
  return 1;
}

// Zero means "not listed"; it cannot clash with a real row, since UpdatePlayerRow refuses a zero
// key from AddRow.
uiListCtrl::RowKey UserList::RowOf(uint32_t low, uint32_t high) const {
  auto it = rows_.find(Key(low, high));
  return it == rows_.end() ? 0 : it->second;
}

// Adds, rewrites or removes one player's row. A null player means removal, which returns 0 if
// there was no row. Otherwise the row is created on first use and every column is written again,
// so repeated calls do not add duplicates.
int UserList::UpdatePlayerRow(uint32_t low, uint32_t high, const Player* player) {
  if (!config_ || !list_) return 0;
  const uint64_t id = Key(low, high);
  auto it = rows_.find(id);
  if (!player) {
    if (it == rows_.end()) return 0;
    const uiListCtrl::RowKey key = it->second;
    // The key is copied before this, as erasing the entry invalidates the iterator it was read
    // from.
    rows_.erase(it);
    list_->RemoveRow(key);
    return 1;
  }
  if (it == rows_.end()) {
    const uiListCtrl::RowKey key = list_->AddRow("", TRUE);
    if (key == 0) return 0;
    it = rows_.emplace(id, key).first;
  }
  // Guards against a key the control no longer holds: 0 is returned before any cell is written.
  if (!list_->HasRow(it->second)) return 0;
  uint32_t colour = config_->user_list.item_colour;
  if constexpr (adapter::kUserListOfTheTable) colour = player->GetMemberValue() >= 1 ? 0xFFFF0000u : 0xFF000000u;
  // With masking on, the owner alone keeps readable cells; all other players go through
  // MaskedCellText.
  const bool masked = masking_ && id != mask_owner_;
  for (int i = 0; i < column_count_; ++i) {
    list_->SetItemValue(it->second, i, colour);
    std::string text = UserListCellText(column_kinds_[i], *player);
    if (masked) text = MaskedCellText(column_kinds_[i], text);
    list_->SetItemText(it->second, i, text.c_str());
  }
  return 1;
}

// Only stores the setting. Rows already written keep their text until UpdatePlayerRow runs for
// them again.
void UserList::SetMaskOwner(bool on, uint32_t low, uint32_t high) {
  masking_ = on;
  mask_owner_ = Key(low, high);
}

// Searches rows_ backwards, from key to id, in time linear in the number of players. On false the
// outputs are left untouched.
bool UserList::PlayerOfRow(uiListCtrl::RowKey row, uint32_t* low, uint32_t* high) const {
  for (const auto& [id, key] : rows_) {
    if (key != row) continue;
    *low = static_cast<uint32_t>(id);
    *high = static_cast<uint32_t>(id >> 32);
    return true;
  }
  return false;
}

// Acts on a bar only if its own auto-hide setting is on. It reads the ranges, so OnNotify sets
// them first.
void UserList::AutoHideBars() {
  if (!config_) return;
  const UserListConfig& c = config_->user_list;
  if (h_bar_ && c.scroll_auto_hide_hor) h_bar_->Show(h_bar_->GetRange() > 0);
  if (v_bar_ && c.scroll_auto_hide_ver) v_bar_->Show(v_bar_->GetRange() > 0);
}

// Bars lie along the bottom and right edges, and the list takes what remains. With a width of 300,
// a vertical bar 16 wide and a horizontal start of 4, the horizontal bar is 300 - 4 - 16 = 280
// wide. A missing bar counts as 1 pixel.
void UserList::Layout() {
  if (!config_) return;
  const int32_t W = GetWidth(), H = GetHeight();
  const int32_t vW = v_bar_ ? v_bar_->GetWidth() : 1;
  const int32_t hH = h_bar_ ? h_bar_->GetHeight() : 1;
  const int32_t start_x = config_->user_list.scroll_start_x_hor, start_y = config_->user_list.scroll_start_y_ver;
  if (h_bar_) {
    h_bar_->SetPosition(start_x, H - hH);
    h_bar_->SetSize(W - start_x - vW, h_bar_->GetHeight());
  }
  if (v_bar_) {
    v_bar_->SetPosition(W - vW, start_y);
    v_bar_->SetSize(v_bar_->GetWidth(), H - start_y - hH);
  }
  if (list_) {
    list_->SetStretch(TRUE);
    list_->SetPosition(0, 0);
    list_->SetSize(W - config_->user_list.scroll_dis_ver - vW, H - config_->user_list.scroll_dis_hor - hH);
  }
}

void UserList::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  Layout();
}

// Bar positions grow downwards and to the right while the content moves the other way, hence the
// minus signs: position 40 gives offset -40.
void UserList::FollowBars() {
  if (list_ && h_bar_ && v_bar_) list_->SetScrollOffset(-h_bar_->GetPos(), -v_bar_->GetPos());
}

void UserList::OnMouseWheel(int32_t, int32_t, BOOL up) {
  if (!h_bar_ || !v_bar_ || !list_) return;
  // From position 30, a notch up asks for 20 and a notch down for 40. The offset is then taken
  // from the bar's own position, so any limit the bar applies holds for the list too.
  v_bar_->SetPos(v_bar_->GetPos() + (up ? -kWheelStep : kWheelStep));
  FollowBars();
}

// Routes four kinds of event: a finished list layout updates the bar ranges, row selection goes to
// row_hook_, bar movement scrolls the list, and a click picks the chat target. The result is 0 in
// each case.
LRESULT UserList::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == list_ && list_ && code == kListEventCode && wparam == kListLayout) {
    const POINT extent = list_->GetScrollExtent();
    if (h_bar_) h_bar_->SetRange(extent.x, kBarPage, 1);
    if (v_bar_) v_bar_->SetRange(extent.y, kBarPage, 1);
    AutoHideBars();
  } else if (sender == list_ && list_ && code == kListEventCode &&
             (wparam == kListLeftSelect || wparam == kListRightSelect)) {
    uint32_t low = 0, high = 0;
    if (row_hook_ && PlayerOfRow(static_cast<uiListCtrl::RowKey>(lparam), &low, &high))
      row_hook_(static_cast<uint32_t>(wparam), low, high);
  } else if ((sender == h_bar_ && code == engine::kNotifyHScroll) ||
             (sender == v_bar_ && code == engine::kNotifyVScroll)) {
    FollowBars();
  } else if (sender == list_ && list_ && code == engine::kNotifyLButton && wparam == 1) {
    // A row key of zero means the click hit no row, and the target is reset to id 0,0. A key that
    // is not in rows_ changes nothing.
    if (lparam == 0) {
      if (choose_target_) choose_target_(0, 0);
    } else {
      uint32_t low = 0, high = 0;
      if (choose_target_ && PlayerOfRow(static_cast<uiListCtrl::RowKey>(lparam), &low, &high)) choose_target_(low, high);
    }
  }
  return 0;
}

}  // namespace frame
