// The face panels of the game area: the face control filled from the
// player record, the diamond and friend signs, the recent post, the face
// picture of the server's answer and the face-frame request.
#include <cstdio>
#include <cstring>
#include <string>

#include "chess/controls/table_controls.h"
#include "chess/engine/base_controls.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/player_levels.h"
#include "engine/log/engine_log.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;

controls::PlayerFace* AsFace(GUI* control) { return dynamic_cast<controls::PlayerFace*>(control); }

// A path relative to the base folder: no root, no drive letter, no "..".
bool RelativePicturePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

int16_t uiGameFramework::ViewPosition(int16_t seat) {
  return gameArea_ != nullptr ? gameArea_->GetViewPosition(seat) : 0;
}

GUI* uiGameFramework::PanelControl(const char* prefix, int16_t seat) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d", prefix, ViewPosition(seat));
  return FindControl("", name);
}

GUI* uiGameFramework::PlayerPanel(const char* prefix, uint32_t low, uint32_t high) {
  PlayerRecord* player = nullptr;
  return GetPlayer(low, high, &player) ? PanelControl(prefix, player->Seat()) : nullptr;
}

int uiGameFramework::ShowPlayerFace(uint32_t low, uint32_t high) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  GUI* control = PanelControl("KW_PLAYER_FACE_", player->Seat());
  if (control == nullptr) return 0;
  control->Show(TRUE);
  if (controls::PlayerFace* face = AsFace(control)) {
    char text[160];
    std::snprintf(text, sizeof text, "昵称：%s", player->Nickname().c_str());
    face->SetNameText(text);
    // The 64-bit score printed by "%d": its low 32 bits, signed.
    std::snprintf(text, sizeof text, "积分：%d", static_cast<int32_t>(player->Score()));
    face->SetScoreText(text);
    std::snprintf(text, sizeof text, "等级：%s", player->LevelName(GetPlayerLevels()).c_str());
    face->SetRankText(text);
    const bool first = gameArea_ != nullptr ? gameArea_->IsSexCodeOne(player->SexCode()) != 0 : player->SexCode() == '1';
    face->SetDefaultFace(first);
  }
  return 1;
}

int uiGameFramework::HidePlayerFace(uint32_t low, uint32_t high) {
  GUI* control = PlayerPanel("KW_PLAYER_FACE_", low, high);
  if (control == nullptr) return 0;
  control->Show(FALSE);
  return 1;
}

int uiGameFramework::ShowRecentPost(uint32_t low, uint32_t high, const char* textA, const char*) {
  controls::PlayerFace* face = AsFace(PlayerPanel("KW_PLAYER_FACE_", low, high));
  if (face == nullptr) return 0;
  face->SetBlogText(textA != nullptr ? textA : "");
  return 1;
}

int uiGameFramework::ShowFacePicture(uint32_t low, uint32_t high, const char* path) {
  controls::PlayerFace* face = AsFace(PlayerPanel("KW_PLAYER_FACE_", low, high));
  if (face == nullptr) return 0;
  const std::string name = path != nullptr ? path : "";
  if (name.empty()) return 1;
  // The server names a picture under the base folder, nothing elsewhere.
  if (!RelativePicturePath(name)) {
    ::engine::WriteLog(0, "【头像提示】ShowFacePicture[%s] refused!", name.c_str());
    return 1;
  }
  face->SetFaceImage(name.c_str());
  return 1;
}

int uiGameFramework::UpdateDiamondSign(uint32_t low, uint32_t high) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  GUI* sign = PanelControl("KW_SIGN_ZUAN_", player->Seat());
  if (sign == nullptr) return 0;
  const auto level = static_cast<int32_t>(player->DiamondLevel());
  if (level >= 1) {
    sign->Show(TRUE);
    sign->SetFrame(level == 1 ? 0 : 1, TRUE, FALSE);
  }
  return 1;
}

int uiGameFramework::UpdateFriendSign(uint32_t low, uint32_t high) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  uint32_t selfLow = 0, selfHigh = 0;
  if (GetSelfId(&selfLow, &selfHigh) && selfLow == low && selfHigh == high) return 1;
  GUI* button = PanelControl("KW_BTN_FRIEND_", player->Seat());
  GUI* sign = PanelControl("KW_SIGN_FRIEND_", player->Seat());
  if (button == nullptr || sign == nullptr) return 0;
  switch (player->friendState) {
    case 0:
    case 2:
      button->Show(FALSE);
      sign->Show(TRUE);
      break;
    case 1:
    case 3:
      button->Show(TRUE);
      button->SetFrame(player->friendState == 1 ? 0 : 1, TRUE, FALSE);
      sign->Show(FALSE);
      break;
    case 4:
      sign->Show(FALSE);
      break;
    default:
      break;
  }
  return 1;
}

int uiGameFramework::ReqPlayerFaceFrame(uint32_t low, uint32_t high, uint8_t type) {
  link_.RequestFaceFrame(high, low, type);
  ::engine::WriteLog(0, "【头像提示】ReqPlayerFaceFrame[type = %d]!", type);
  return 1;
}

}  // namespace chess::framework
