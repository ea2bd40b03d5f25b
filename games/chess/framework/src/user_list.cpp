#include "chess/framework/user_list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "chess/controls/list_view.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/player_levels.h"
#include "chess/framework/user_list_cells.h"

namespace chess::framework {

const char* UserListColumnTitle(uint8_t kind) {
  static const char* const kTitles[] = {
      "区域",     "数字帐号", "昵称",     "性别",     "会员",     "银行",     "权利",     "魅力",
      "贡献",     "元宝",     "家族",     "职务",     "头像",     "类型积分", "财富",     "积分",
      "游戏豆",   "经验",     "胜",       "负",       "和",       "逃跑",     "玩家状态", "座位",
      "客户端",   "IP",       "IP地址",   "网速",     "客户端类型", "硬件标志", "机器人", "匿名",
      "财富等级", "积分等级", "经验等级", "盘数",     "游戏状态", "好友",     "关注"};
  return kind < std::size(kTitles) ? kTitles[kind] : "";
}

std::string UserList::RowKey(uint32_t low, uint32_t high) {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRId64, static_cast<int64_t>((uint64_t{high} << 32) | low));
  return text;
}

controls::uiListView* UserList::Bind() {
  if (list_ != nullptr || owner_ == nullptr) return list_;
  list_ = dynamic_cast<controls::uiListView*>(owner_->FindControl("", "KW_USER_LIST"));
  // Columns that came before the list was there.
  if (list_ != nullptr && count_ > 0) ApplyHeader(*list_);
  return list_;
}

void UserList::ApplyHeader(controls::uiListView& list) {
  std::string description;
  for (uint8_t i = 0; i < count_; ++i) {
    char column[96];
    std::snprintf(column, sizeof column, "%s%d'%s'%d", i == 0 ? "" : ",", kinds_[i], UserListColumnTitle(kinds_[i]),
                  widths_[i]);
    description += column;
  }
  list.SetColumns(description.c_str());
}

int UserList::SetColumns(const uint8_t* kinds, const uint8_t* widths, uint8_t count) {
  if (count == 0 || kinds == nullptr || widths == nullptr) return 0;
  std::memcpy(kinds_, kinds, kUserListColumnsMax);
  std::memcpy(widths_, widths, kUserListColumnsMax);
  count_ = std::min<uint8_t>(count, kUserListColumnsMax);
  const bool bound = list_ != nullptr;
  controls::uiListView* list = Bind();
  if (list == nullptr) return 1;
  // New columns drop every row: the known players are written again.
  if (bound) ApplyHeader(*list);
  if (owner_ != nullptr)
    for (const auto& [id, player] : owner_->players()) UpdatePlayerRow(player.Nid(), player.Bid(), &player);
  return 1;
}

int UserList::UpdatePlayerRow(uint32_t low, uint32_t high, const PlayerRecord* player) {
  controls::uiListView* list = Bind();
  if (list == nullptr) return 0;
  const std::string key = RowKey(low, high);
  if (player == nullptr) {
    list->RemoveRows(key.c_str());
    return 1;
  }
  GameArea* area = owner_ != nullptr ? owner_->gameArea() : nullptr;
  const bool sexTest = area != nullptr ? area->IsSexCodeOther(player->SexCode()) == 1 : player->SexCode() != '1';
  for (uint8_t i = 0; i < count_; ++i) {
    const UserListCell cell = BuildUserListCell(kinds_[i], *player, GetPlayerLevels(), sexTest);
    list->SetCell(key, controls::ListCellData{cell.key, cell.text, cell.iconGroup, cell.icon});
  }
  return 1;
}

}  // namespace chess::framework
