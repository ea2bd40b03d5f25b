// The action pictures of the table: one animation control that plays the
// chow, pung, kong, ready-hand and win pictures once; the win picture's end
// puts up the result panel.
#include <cstring>

#include "engine/animation/animation.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/table_pools.h"

namespace mahjong {
namespace {

// Shared by the table below and OnActionPictureEnded, which recognises the win picture by the
// control's name.
constexpr char kWinPicture[] = "AC_MAHJONG";

struct ActionPictureLook {
  int action;
  const char* female;
  const char* male;
  const char* element;
};

// Action numbers 3 and 4 have no entry, so ShowActionPicture returns false for them and changes
// nothing.
constexpr ActionPictureLook kActionPictures[] = {
    {0, "game.w_actionchow", "game.m_actionchow", "AC_CHOW"},
    {1, "game.w_actionpung", "game.m_actionpung", "AC_PUNG"},
    {2, "game.w_actionkong", "game.m_actionkong", "AC_KONG"},
    {5, "game.w_actionwait", "game.m_actionwait", "AC_WAIT"},
    {6, "game.w_actionmahjong", "game.m_actionmahjong", kWinPicture},
};

}  // namespace

bool MahjongGameArea::ShowActionPicture(int action, bool female) {
  const ActionPictureLook* picture = nullptr;
  for (const ActionPictureLook& p : kActionPictures)
    if (p.action == action) picture = &p;
  if (!picture || !actionPicture_) return false;
  if (engine::AnimationState* state = actionPicture_->GetAnimationState()) state->Play(0, 1, FALSE);
  AttachLook(actionPicture_, female ? picture->female : picture->male);
  // The name is the only record of which picture is playing; OnActionPictureEnded reads it back.
  actionPicture_->SetName(picture->element);
  actionPicture_->SetPosition((GetWidth() - actionPicture_->GetWidth()) / 2,
                              (GetHeight() - actionPicture_->GetHeight()) / 2);
  actionPicture_->BringToFront();
  actionPicture_->Show(TRUE);
  if (engine::AnimationState* state = actionPicture_->GetAnimationState()) state->Play(1, 1, TRUE);
  // Stays set until OnActionPictureEnded clears it. The early return above leaves it alone, since
  // no picture would end.
  busy_ = 1;
  return true;
}

void MahjongGameArea::OnActionPictureEnded() {
  actionPicture_->Show(FALSE);
  if (std::strcmp(actionPicture_->GetName(), kWinPicture) == 0) {
    resultPanel_->Show(TRUE);
    resultPanel_->BringToFront();
    if (SelfIsSeated()) {
      startButton_->Show(TRUE);
      startButton_->BringToFront();
    }
  }
  // Runs after the result panel is shown, because in a narrow window PlaceButtons puts the start
  // button 9 pixels from the bottom instead of 69 while that panel is visible.
  PlaceButtons();
  busy_ = 0;
}

}  // namespace mahjong
