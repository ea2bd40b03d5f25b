#include "chess/framework/user_list_cells.h"

#include <cinttypes>
#include <cstdio>

#include "chess/framework/player_levels.h"
#include "chess/framework/player_item.h"

namespace chess::framework {
namespace {

std::string Signed(int64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRId64, v);
  return text;
}

std::string Hex(uint32_t v) {
  char text[12];
  std::snprintf(text, sizeof text, "%X", v);
  return text;
}

// "%d" of a u32 field prints its signed reading.
std::string Int(uint32_t v) { return Signed(static_cast<int32_t>(v)); }

int SexVipIcon(const PlayerItem& p, bool sexTestAnswersOne) {
  uint32_t diamond = p.DiamondLevel();
  int level = diamond > 2 ? 2 : static_cast<int>(diamond);
  return 3 * (sexTestAnswersOne ? 0 : 1) + level;
}

int StateIcon(const PlayerItem& p) {
  uint8_t icon = p.StateIcon();
  if (icon >= 1 && icon <= 4) return icon;
  return p.State() == kPlayerStateGone ? 5 : 0;
}

}  // namespace

UserListCell BuildUserListCell(uint8_t kind, const PlayerItem& p, const PlayerLevels& levels,
                               bool sexTestAnswersOne) {
  UserListCell cell;
  cell.key = Signed(kind);
  auto icon = [&cell](const char* group, int index) {
    cell.iconGroup = group;
    cell.icon = index;
  };
  switch (kind) {
    case 0: cell.text = Int(p.Bid()); break;
    case 1: cell.text = Int(p.Nid()); break;
    case 2: cell.text = p.Nickname(); break;
    case 3:
    case 4: icon("Icons.SexVip", SexVipIcon(p, sexTestAnswersOne)); break;
    case 5: cell.text = Signed(static_cast<int64_t>(p.U64(kOffValue141))); break;
    case 6: cell.text = Int(p.U32(kOffValue149)); break;
    case 7: cell.text = Int(p.U32(kOffValue153)); break;
    case 10: cell.text = Int(p.U32(kOffValue165)); break;
    case 11: cell.text = Signed(p.I16(kOffValue169)); break;
    case 12: cell.text = Int(p.U32(kOffValue171)); break;
    case 14: cell.text = Signed(static_cast<int64_t>(p.Wealth())); break;
    case 15: cell.text = Signed(static_cast<int64_t>(p.Score())); break;
    case 17: cell.text = Signed(p.Experience()); break;
    case 18: cell.text = Int(p.U32(kOffCounter1)); break;
    case 19: cell.text = Int(p.U32(kOffCounter2)); break;
    case 20: cell.text = Int(p.U32(kOffCounter3)); break;
    case 21: cell.text = Int(p.U32(kOffValue223)); break;
    case 22: cell.text = Signed(p.State()); break;
    case 23: cell.text = Signed(p.Seat()); break;
    case 24: cell.text = Int(p.U32(kOffValue231)); break;
    case 25: cell.text = Hex(p.U32(kOffValue235)); break;
    case 26: cell.text = p.Text(kOffText239); break;
    case 27: cell.text = Signed(p.I16(kOffValue303)); break;
    case 30: cell.text = p.Robot() ? "机器人" : ""; break;
    case 31: cell.text = p.Anonymous() ? "匿名" : "认证"; break;
    case 32: cell.text = p.RichLevelName(levels); break;
    case 33: cell.text = p.LevelName(levels); break;
    case 34: cell.text = p.ExperienceName(levels); break;
    case 35: cell.text = Int(p.CounterSum()); break;
    case 36: icon("Icons.State", StateIcon(p)); break;
    case 37: icon("Icons.Rel", p.friendState); break;
    case 38: icon("Icons.Follow", p.followRelation); break;
    default: break;  // 8, 9, 13, 16, 28, 29 and above 38: empty
  }
  return cell;
}

}  // namespace chess::framework
