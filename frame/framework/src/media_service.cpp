// The framework's voice and video: the media server's details, the media
// window's notices, the video panels and the face frames.
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>

#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "frame/core/media_messages.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/media_window.h"
#include "frame/framework/video_canvas.h"
#include "frame/framework/video_panel.h"
#include "media_state.h"

namespace frame {

namespace {

constexpr uint32_t kNameColour = 0xFFFFFFFFu;

// The computer's name and addresses, as the log shows them after a connect.
void LogHostInfo() {
  char host[256] = {};
  // One byte is held back because a truncated name may come without its ending zero.
  if (gethostname(host, sizeof host - 1) != 0) {
    engine::WriteLog(0, "Error: %u", static_cast<unsigned>(errno));
    return;
  }
  engine::WriteLog(0, "Host Name = %s", host);
  const hostent* entry = gethostbyname(host);
  if (!entry) {
    // gethostbyname reports its errors in h_errno, not in errno.
    engine::WriteLog(0, "Error: %u", static_cast<unsigned>(h_errno));
    return;
  }
  engine::WriteLog(0, "name = %s", entry->h_name ? entry->h_name : "");
  for (char** alias = entry->h_aliases; alias && *alias; ++alias) engine::WriteLog(0, "aliases = %s", *alias);
  engine::WriteLog(0, "addrtype = %d", entry->h_addrtype);
  engine::WriteLog(0, "length = %d", entry->h_length);
  for (char** address = entry->h_addr_list; address && *address; ++address) {
    char text[INET6_ADDRSTRLEN] = {};
    // The buffer fits the text of IPv4 and IPv6 addresses; an address that can't be converted is
    // left out of the log.
    if (inet_ntop(entry->h_addrtype, *address, text, sizeof text)) engine::WriteLog(0, "Address: %s", text);
  }
}

}  // namespace

// The state is made at the first call, and its layout is loaded just that once. Methods that only
// look panels up test media_ directly, so they don't create it.
MediaState& GameFramework::media() {
  if (!media_) {
    media_ = std::make_unique<MediaState>();
    media_->layout.Load(context_.layout);
  }
  return *media_;
}

// Starts the media chain: the details are kept, the window is made and the connection is
// requested. The rest follows from notices, with kMediaConnected leading to the login and
// kMediaLoggedIn to the room.
void GameFramework::OnMediaServerInfo(const uint8_t* data, size_t size) {
  MediaState& m = media();
  if (!ReadMediaServerInfo(data, size, &m.info)) {
    engine::WriteLog(0, "MediaServerInfo: size %d dropped", static_cast<int>(size));
    return;
  }
  // The result is tested only after the panels were given new canvases. The old window is released
  // even when the new one can't be made, and the panels must not keep canvases of it.
  const bool created = CreateMediaWindow(MainWindow()) != 0;
  // The panels' canvases belonged to the window that was just released.
  for (auto& [key, panel] : m.panels) panel->RecreateCanvas(CurrentMediaWindow());
  if (!created) {
    engine::WriteLog(0, "CreateMediaWindow fail!");
    return;
  }
  if (!MediaConnect(m.info.address, m.info.port)) engine::WriteLog(0, "MediaWindowConnect fail!");
}

void GameFramework::OnMediaNotice(UINT message, WPARAM wparam, LPARAM lparam) {
  // For the user notices the WPARAM is a media user id; for kMediaConnected it is only a success
  // flag.
  const auto user = static_cast<int32_t>(wparam);
  switch (message) {
    case kMediaConnected:
      OnMediaConnected(wparam != 0);
      break;
    case kMediaLinkClosed:
      engine::WriteLog(0, "网络连接已关闭（断开）");
      break;
    case kMediaLoggedIn:
      OnMediaLoggedIn(user, static_cast<int32_t>(lparam));
      break;
    case kMediaCameraState:
      if (uiVideoPanel* panel = FindVideoPanelByMediaId(user); panel && panel->canvas()) {
        // State 2 is an open camera; 0 (no camera) and 1 (camera not open) both turn the picture
        // off.
        const bool on = lparam == 2;
        panel->SetVideoState(on);
        if (on) {
          panel->VideoOn();
        } else {
          panel->VideoOff();
        }
        panel->Refresh();
        TellMediaUserState(panel, on, on);
      }
      break;
    case kMediaVideoReady:
      // The notice comes with the first picture of a user. It is dropped when no panel has that
      // media id yet or the panel declines to show video.
      if (uiVideoPanel* panel = FindVideoPanelByMediaId(user); panel && panel->ShowVideo()) {
        panel->SetVideoState(true);
        panel->Refresh();
        panel->Layout();
        TellMediaUserState(panel, true, true);
      }
      break;
    default:  // 3028 and 3029
      break;
  }
}

void GameFramework::OnMediaConnected(bool connected) {
  if (!connected) {
    engine::WriteLog(0, "2连接服务器失败...");
    return;
  }
  engine::WriteLog(0, "连接服务器成功...");
  LogHostInfo();
  MediaState& m = media();
  // Uses the details kept by OnMediaServerInfo. The room id in them is still needed after the
  // wipe, when OnMediaLoggedIn enters the room.
  MediaLogin(m.info.user_name, m.info.password, 0);
  // The password serves this login only.
  WipeMediaPassword(&m.info);
}

void GameFramework::OnMediaLoggedIn(int32_t media_user_id, int32_t error) {
  if (error != 0) {
    engine::WriteLog(0, "登录服务器失败，出错代码为： %d", error);
    return;
  }
  engine::WriteLog(0, "登录服务器成功，自己的用户编号为：%d", media_user_id);
  // The media server gives its users numbers of its own, so this player's number is sent out along
  // with the area and number ids from the launch data. OnMediaUserId handles the matching pair for
  // a player and ties it to a panel.
  uint8_t body[kMediaUserIdBodySize] = {};
  EncodeMediaUserId({launch_.area_id, launch_.number_id, static_cast<uint32_t>(media_user_id)}, body);
  SendGameMessage(kInnerMediaUserId, body, sizeof body);
  MediaEnterRoom(media().info.room_id, nullptr, 0);
}

void GameFramework::OnMediaUserId(const uint8_t* data, size_t size) {
  MediaUserId value;
  if (!ReadMediaUserId(data, size, &value)) return;
  // The panel must exist before the id can be stored in it. It stays missing when the player is
  // unknown; the layout and the request for faces still go ahead.
  EnsureVideoPanel(value.id_low, value.id_high);
  uiVideoPanel* panel = GetVideoPanel(value.id_low, value.id_high);
  if (Player* player = players_.Find(value.id_low, value.id_high); player && panel) {
    panel->SetName(player->GetNickname(), kNameColour);
    panel->SetMediaUserId(static_cast<int32_t>(value.media_user_id));
  }
  LayoutVideoPanels();
  RequestPlayerFaces(value.id_high, value.id_low);
}

void GameFramework::OnPlayerFaceFrame(const uint8_t* body, uint16_t length) {
  // A game area that handles face frames itself gets no second display here.
  if (game_area_ && game_area_->UsesOwnFaceFrames() != 0) return;
  FaceFrame frame;
  ReadFaceFrame(body, length, &frame);
  uiVideoPanel* panel = GetVideoPanel(frame.id_low, frame.id_high);
  // RefreshFace is reached only when the player has a panel and the panel accepted the text.
  if (!panel || !panel->SetFaceText(frame.size_code, frame.text, frame.length)) return;
  panel->RefreshFace();
}

// --- video panels ---

void GameFramework::TellMediaUserState(uiVideoPanel* panel, bool camera_open, bool video_shown) {
  // In builds with neither hook this does nothing, so callers need no check of their own.
  if constexpr (adapter::kGameViewHooksOfTheTable || adapter::kMediaAndRelayoutHooks) {
    if (game_area_) game_area_->OnMediaUserState(panel->low(), panel->high(), camera_open, video_shown);
  }
}

void GameFramework::EnsureVideoPanel(uint32_t low, uint32_t high) {
  MediaState& m = media();
  // A second call for the same player makes no second panel; it only ties the existing one to the
  // current media window.
  if (uiVideoPanel* panel = GetVideoPanel(low, high)) {
    panel->RecreateCanvas(CurrentMediaWindow());
    return;
  }
  Player* player = players_.Find(low, high);
  if (!player) return;
  // The unique_ptr frees the panel if a step fails before AdoptChild takes it over. From then on
  // the map holds a plain pointer to a child of the framework.
  std::unique_ptr<uiVideoPanel> made(new (std::nothrow) uiVideoPanel(m.layout));
  if (!made || !made->CreatePanel()) {
    engine::WriteLog(0, "Can't create video panel!");
    return;
  }
  auto* panel = engine::AdoptChild(this, std::move(made), [](uiVideoPanel&) { return true; });
  if (!panel) return;
  uint32_t self_low = 0, self_high = 0;
  GetSelfId(&self_low, &self_high);
  panel->SetPlayer(low, high);
  panel->SetOwn(low == self_low && high == self_high);
  panel->SetName(player->GetNickname(), kNameColour);
  panel->RecreateCanvas(CurrentMediaWindow());
  // The handler keeps the player's ids and not the Player pointer, so each command looks the
  // player and the panel up again.
  panel->SetMenuHandler([this, low, high](uint32_t command) { OnPlayerMenu(command, low, high); });
  // Hidden until LayoutVideoPanels has asked the game area whether and where to show it. That
  // method walks the map, so the panel has to be entered there first.
  panel->Show(FALSE);
  m.panels[PlayerKey(low, high)] = panel;
  LayoutVideoPanels();
}

void GameFramework::RemoveVideoPanel(uint32_t low, uint32_t high) {
  // The player's state is read here, so this has to run while the player is still in players_. The
  // panel of a player who is looking on stays.
  Player* player = players_.Find(low, high);
  if (!player || player->GetState() == kPlayerStateLookerOn || !media_) return;
  auto it = media_->panels.find(PlayerKey(low, high));
  if (it == media_->panels.end()) return;
  uiVideoPanel* panel = it->second;
  // Taken out of the map and cut off from its menu handler before the child is removed, so that no
  // later lookup or command can reach it.
  media_->panels.erase(it);
  panel->SetMenuHandler(nullptr);
  RemoveChild(panel, TRUE);
}

uiVideoPanel* GameFramework::FindVideoPanelByMediaId(int32_t media_user_id) {
  // 0 is the id of a panel whose player has not told its media id yet.
  if (!media_ || media_user_id == 0) return nullptr;
  // The map is ordered by player id, so a media id has to be searched for panel by panel.
  for (auto& [key, panel] : media_->panels) {
    if (panel->media_user_id() == media_user_id) return panel;
  }
  return nullptr;
}

void GameFramework::LayoutVideoPanels() {
  if (!media_) return;
  for (auto& [key, panel] : media_->panels) {
    // Without a game area the placement keeps its default values.
    VideoPanelPlacement place;
    if (game_area_) game_area_->GetVideoPanelPlacement(panel->low(), panel->high(), &place);
    int mode = place.size_mode;
    // Mode 0 leaves the size to the framework's width: 1280 gives kVideoBig, 1024 up to 1151 gives
    // kVideoNormal and 800 gives kVideoSmall.
    if (mode == 0) {
      const int32_t width = GetWidth();
      mode = width >= 1152 ? kVideoBig : width >= 1024 ? kVideoNormal : kVideoSmall;
    }
    panel->SetSizeMode(mode);
    panel->Layout();
    panel->Refresh();
    panel->Show(place.visible != 0);
    panel->SetPosition(place.x, place.y);
    panel->BringToFront();
  }
}

// --- services 20 to 23 ---

uiVideoPanel* GameFramework::GetVideoPanel(uint32_t low, uint32_t high) {
  if (!media_) return nullptr;
  auto it = media_->panels.find(PlayerKey(low, high));
  return it == media_->panels.end() ? nullptr : it->second;
}

int GameFramework::SetVideoPanelName(uint32_t low, uint32_t high, const char* text, uint32_t colour) {
  uiVideoPanel* panel = GetVideoPanel(low, high);
  if (!panel) return 0;
  panel->SetPlayer(low, high);
  panel->SetName(text, colour);
  panel->Layout();
  return 1;
}

int GameFramework::SetVideoPanelInfo(uint32_t low, uint32_t high, const char* picture, int32_t frame) {
  uiVideoPanel* panel = GetVideoPanel(low, high);
  if (!panel) return 0;
  panel->SetPicture(picture, frame);
  panel->RefreshFace();
  return 1;
}

// Returns 1 when the command was dealt with here, and 0 when the game area took it, the player or
// panel is missing, or the command is unknown.
int GameFramework::OnPlayerMenu(uint32_t command, uint32_t low, uint32_t high) {
  if constexpr (adapter::kGameViewHooksOfTheTable) {
    if (!players_.Find(low, high)) return 0;
    // The game area is asked before the panel is looked up, so in these builds it can handle
    // commands for a player without a panel.
    if (game_area_ && game_area_->OnPlayerMenu(command, low, high) != 0) return 0;
    // No rose or diamond gift in this build.
    if (command == kMenuRose || command == kMenuDiamond) return 1;
  }
  uiVideoPanel* panel = GetVideoPanel(low, high);
  if (!panel) return 0;
  // (Asked above in builds whose game view has the table's hooks.)
  if (!adapter::kGameViewHooksOfTheTable && game_area_ && game_area_->OnPlayerMenu(command, low, high) != 0) return 0;
  switch (command) {
    case kMenuOpenVideo:
      panel->VideoOn();
      // The panel is told that the player made this choice, which sets it apart from a camera
      // state reported by the media server.
      panel->SetClosedByPlayer(false);
      panel->Refresh();
      // The panel is asked for its real state, because turning the video on need not have worked.
      TellMediaUserState(panel, true, panel->video_on());
      return 1;
    case kMenuCloseVideo:
      panel->VideoOff();
      panel->SetClosedByPlayer(true);
      panel->Refresh();
      TellMediaUserState(panel, false, false);
      return 1;
    case kMenuRose:
    case kMenuDiamond:
      ShowGiftPopup(players_.Find(low, high), command == kMenuRose ? kGiftRose : kGiftDiamond);
      return 1;
    default:
      return 0;
  }
}

}  // namespace frame
