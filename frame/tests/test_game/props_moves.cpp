/*
 * Plays a fixed script of props uses against the framework and records each call's result. OnFrame
 * is called repeatedly and step_ selects the part that is due; a part runs once and then moves
 * step_ on. Later parts rely on the players joined in the first and wait for an exact gold count.
 */
#include "props_moves.h"

#include <cstring>
#include <string>

#include "frame/framework/game_framework.h"
#include "frame/framework/item_view.h"
#include "record.h"

namespace test_game {

namespace {

constexpr uint32_t kArea = 3;

void Join(frame::GameFramework* framework, uint32_t low, const char* name) {
  uint8_t info[frame::kGamePlayerInfoSize] = {};
  std::memcpy(info + frame::player_info::kIdHigh, &kArea, 4);
  std::memcpy(info + frame::player_info::kIdLow, &low, 4);
  // Copies no terminator; the zeroed block supplies it.
  std::memcpy(info + frame::player_info::kNickname, name, std::strlen(name));
  framework->AddPlayer(low, kArea, info, nullptr);
}

}  // namespace

void PropsMoves::OnFrame(frame::GameFramework* framework) {
  frame::ItemView* view = framework->GetItemView();
  if (!view) return;
  const auto gold = static_cast<int32_t>(view->catalogue().GetHoldings()->counts.gold);
  switch (step_) {
    case 0:
      Join(framework, 1001, "\xBC\xD7\xB7\xBD");  // 甲方
      Join(framework, 2002, "\xD2\xD2\xB7\xBD");  // 乙方
      Record("use no-gold %d", framework->UseProps(50, 1, kArea, 2002, nullptr));
      Record("use unknown %d", framework->UseProps(99, 1, kArea, 2002, ""));
      // One byte longer than the text sent in step 1.
      Record("use long %d", framework->UseProps(52, 1, kArea, 2002, std::string(504, 'a').c_str()));
      step_ = 1;
      break;
    case 1:
      if (gold != 250) break;
      Record("use short %d", framework->UseProps(51, 4, kArea, 2002, nullptr));
      Record("use text %d", framework->UseProps(52, 2, kArea, 2002, std::string(503, 'b').c_str()));
      step_ = 2;
      break;
    case 2: {
      // 250 less two charges of 100, so both uses of step 1 must have been granted first.
      if (gold != 50) break;
      frame::Player* player = nullptr;
      framework->GetPlayer(2002, kArea, &player);
      Record("gift other %d", framework->ShowGiftPopup(player, 70));
      Record("gift nobody %d", framework->ShowGiftPopup(nullptr));
      Record("gift %d", framework->ShowGiftPopup(player));
      // No case matches 3, so later frames do nothing.
      step_ = 3;
      break;
    }
    default:
      break;
  }
}

}  // namespace test_game
