// The main frame's room opening, the fastest server choice and the frame's
// share of the play time.
#include "lobby/MainFrame.h"

#include "catalog/CatalogPanel.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "lobby/FrameServices.h"
#include "lobby/LabelBar.h"
#include "lobby/RoomOpening.h"
#include "lobby/UrlTemplates.h"
#include "panel/GameServerEntry.h"
#include "panel/LoginPanel.h"
#include "platform/kernel/process.h"
#include "platform/user/winuser.h"
#include "utility/FolderFunctions.h"

#include <cstdio>
#include <cstring>

namespace lobby {

namespace {

constexpr uint32_t kInformation = 0x2001;
constexpr uint32_t kError = 0x4001;
constexpr uint32_t kQuestion = 0x2003;
constexpr int32_t kUpdateQuestion = 1380;
constexpr UINT kReleaseRoomMessage = 0x451;
constexpr size_t kLogLineLimit = 1023;
constexpr const char* kSiteClosed = "该站点房间尚未开放...";

// Copies at most size - 1 bytes without splitting a double-byte character.
template <size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  size_t n = 0;
  while (n < text.size() && text[n] != 0) {
    const size_t width = static_cast<unsigned char>(text[n]) >= 0x81 && n + 1 < text.size() ? 2 : 1;
    if (n + width > N - 1) break;
    n += width;
  }
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

// The update gate's answer when the game may be entered.
constexpr int kGameCurrent = -1;

}  // namespace

GameEntry* GameOf(const CatalogNode* node) {
  return node != nullptr && node->kind == catalog_kind::kGame ? dynamic_cast<GameEntry*>(node->content) : nullptr;
}

RoomEntry* RoomOf(const CatalogNode* node) {
  return node != nullptr && node->kind == catalog_kind::kRoom ? dynamic_cast<RoomEntry*>(node->content) : nullptr;
}

CatalogNode* NearestAncestor(const CatalogNode* node, int32_t kind) {
  for (CatalogNode* p = node != nullptr ? node->parent : nullptr; p != nullptr; p = p->parent) {
    if (p->kind == kind) return p;
  }
  return nullptr;
}

std::string ItemTitle(const CatalogNode* node) {
  if (node == nullptr) return {};
  if (!node->nodeName.empty()) return node->nodeName;
  return node->content != nullptr ? node->content->name : std::string();
}

CatalogNode* PickSiteRoom(const CatalogNode* site) {
  if (site == nullptr) return nullptr;
  CatalogNode* last = nullptr;
  for (CatalogNode* child : site->children) {
    if (child == nullptr || child->kind != catalog_kind::kRoom) continue;
    last = child;
    const RoomEntry* room = RoomOf(child);
    if (room == nullptr) continue;
    const int64_t capacity = static_cast<int64_t>(room->tableCount) * room->tableChairCount;
    if (child->currentPlayers < capacity - 10) return child;
  }
  return last;
}

RoomRecord BuildRoomRecord(const GameEntry& game, const std::string& gameTitle, const RoomEntry& room,
                           const std::string& roomTitle, CatalogNode* entered, CatalogNode* roomItem) {
  RoomRecord record;
  std::memset(&record, 0, sizeof record);
  CopyText(record.host, room.host);
  CopyText(record.port, std::to_string(room.port));
  CopyText(record.game_title, gameTitle);
  CopyText(record.room_title, roomTitle);
  CopyText(record.game_short_name, game.keyword);
  std::string module = game.roomModule;
  if (module.find('.') == std::string::npos) module += ".dll";
  CopyText(record.room_module, module);
  record.game_id = static_cast<uint32_t>(game.id);
  record.room_id = static_cast<uint32_t>(room.id);
  record.play_type = static_cast<uint32_t>(room.playType);
  record.play_type2 = static_cast<uint32_t>(room.playType2);
  record.table_count = static_cast<uint32_t>(room.tableCount);
  record.chairs_per_table = static_cast<uint32_t>(room.tableChairCount);
  record.table_style = static_cast<uint32_t>(room.tableStyle);
  record.opened_node = entered;
  record.room_node = roomItem;
  return record;
}

int32_t FavoriteValue(const CatalogNode* item) {
  if (item == nullptr) return 0;
  if (item->favoriteCopy) return item->sourceTreeId;
  return item->tree != nullptr ? item->tree->id : 0;
}

// --- the update gate ---

int MainFrame::RunUpdateGate(CatalogNode* gameItem, const std::string& gameTitle) {
  if (patchManager_ == nullptr) return kGameCurrent;  // no update client: nothing to check
  const GameEntry* game = GameOf(gameItem);
  if (game == nullptr) return 0;
  const int force = ForceUpdateFlag().value_or(1);
  int32_t code = 0;
  const int installed = patchManager_->IsGameInstalled(game->keyword.c_str());
  if (installed && patchManager_->CheckGameUpdate(game->keyword.c_str(), force, &code) == 0) return kGameCurrent;
  return AskForPackage(installed, code, gameTitle, kUpdateQuestion, reinterpret_cast<uintptr_t>(gameItem));
}

int MainFrame::AskForPackage(int installed, int32_t code, const std::string& title, int32_t questionId,
                             uintptr_t context) {
  if (patchManager_ == nullptr) return 0;
  if (patchManager_->IsConnected() == 0) pendingInstalls_.clear();
  if (patchManager_->GetActiveCount() >= 3) {
    ShowMessage("下载队列已满,请等待其他任务完成时继续..", kError, 0, 0);
    patchManager_->SendWindowPos(0, -1, -1, -1, -1, 0x43);
    return 0;
  }
  char text[512] = {};
  if (!installed) {
    std::snprintf(text, sizeof text, "确定要下载 %s 吗？", title.c_str());
    ShowMessage(text, kQuestion, questionId, context);
  } else if (code == 1) {
    std::snprintf(text, sizeof text, "连接更新服务器失败，请确认网络连接是否正常。(%d)", code);
    ShowMessage(text, kError, 0, 0);
  } else {
    std::snprintf(text, sizeof text, "%s 需要更新到最新版本？(%d)", title.c_str(), code);
    ShowMessage(text, kQuestion, questionId, context);
  }
  return 1;
}

// --- entering from the tree ---

int MainFrame::EnterFromTree(CatalogNode* item) {
  if (item == nullptr) return 0;
  if (utility::GetModuleFolder(0).empty()) return 0;
  const int32_t kind = item->kind;
  if (kind == catalog_kind::kGame) {
    if (GameOf(item) == nullptr) return 0;
    const int gate = RunUpdateGate(item, ItemTitle(item));
    return gate == kGameCurrent ? 1 : gate;
  }
  if (kind != catalog_kind::kSite && kind != catalog_kind::kRoom) return 1;

  CatalogNode* roomItem = item;
  if (kind == catalog_kind::kSite) {
    roomItem = PickSiteRoom(item);
    if (roomItem == nullptr) {
      ShowMessage(kSiteClosed, kInformation, 0, 0);
      return 0;
    }
    if (RoomOf(roomItem) == nullptr) {
      ShowMessage(kSiteClosed, kInformation, 0, 0);
      return 0;
    }
  } else if (RoomOf(roomItem) == nullptr) {
    return 0;
  }

  CatalogNode* gameItem = NearestAncestor(item, catalog_kind::kGame);
  const GameEntry* game = GameOf(gameItem);
  if (game == nullptr) return 0;
  const std::string gameTitle = ItemTitle(gameItem);
  const std::string roomTitle = ItemTitle(roomItem);

  const int gate = RunUpdateGate(gameItem, gameTitle);
  if (gate != kGameCurrent) return gate;

  if (IsMmorpgModule(game->roomModule.c_str())) {
    if (kind != catalog_kind::kRoom) return 1;
    GameLaunch launch;
    launch.gameTitle = gameTitle;
    const CatalogNode* site = NearestAncestor(roomItem, catalog_kind::kSite);
    launch.siteTitle = site != nullptr ? site->nodeName : std::string();
    launch.roomTitle = roomTitle;
    launch.shortName = game->keyword;
    launch.launchTemplate = roomItem->url;
    launch.nodeAlias = roomItem->nodeName;
    return StartGameProcess(launch);
  }

  RoomRecord record = BuildRoomRecord(*game, gameTitle, *RoomOf(roomItem), roomTitle, item, roomItem);
  ChooseFastestServer(&record);
  if (!OpenRoomPanel(&record)) {
    ShowMessage(kSiteClosed, kInformation, 0, 0);
    return 0;
  }
  if (CatalogPanelInterface* panel = catalogPanel()) panel->UpdateFavorite(game->id, FavoriteValue(item));
  return 1;
}

// --- the room panel ---

int MainFrame::OpenRoomPanel(const RoomRecord* record) {
  if (record == nullptr) return 0;
  RoomRecord copy = *record;
  if (labelBar_ != nullptr) {
    if (const HWND open = labelBar_->FindTabWindow(copy.game_id)) {
      labelBar_->SelectTab(open);
      TableRoomPanelInterface* panel = nullptr;
      if (labelBar_->GetTabRoomId(open) != copy.room_id && FindRoomPanel(open, &panel)) {
        panel->EnterRoom(&copy);
        labelBar_->SetTabKeys(open, copy.game_id, copy.room_id);
      }
      return 1;
    }
    if (labelBar_->CountTabs() > 3) {
      ShowMessage("超出进入游戏的最大数，请先退出一个游戏", kInformation, 0, 0);
      return 1;
    }
  }
  if (!registry_.Load(copy.room_module)) return 0;
  auto* panel = static_cast<TableRoomPanelInterface*>(registry_.CreatePanel(copy.room_module));
  if (panel == nullptr) return 0;
  const LoginRecordImage login = EncodeLoginRecord(loginRecord_);
  panel->SetLoginRecord(login.data());
  char base[MAX_PATH] = {};
  engine::GetBaseDirectory(base, sizeof base);
  const HWND window = panel->Create("游戏房间", GetShellWindow(), 0, base);
  if (window == 0) {
    panel->Release();
    return 0;
  }
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
  if (CatalogPanelInterface* catalog = catalogPanel()) panel->SetGameCatalog(catalog->GetGameCatalog());
  if (contactsSession_ != nullptr) panel->OnHostNotify(window, room_host_code::kContacts, 0, contactsSession_);
  if (skinTint_) panel->OnHostNotify(GetShellWindow(), room_host_code::kSkinTint, 0, &*skinTint_);
  if (labelBar_ == nullptr || !labelBar_->AddTab(window, copy.game_id, copy.room_id, copy.game_title, 0)) {
    panel->Release();
    return 0;
  }
  roomPanels_[window] = panel;
  panel->EnterRoom(&copy);
  labelBar_->SelectTab(window);
  return 1;
}

void MainFrame::OnRoomWindowDestroyed(WPARAM wparam, HWND window) {
  if (labelBar_ != nullptr) labelBar_->DropTab(window);
  if (const HWND shell = GetShellWindow()) PostMessageA(shell, kReleaseRoomMessage, wparam, static_cast<LPARAM>(window));
}

void MainFrame::ReleaseRoomPanel(HWND window) {
  TableRoomPanelInterface* panel = nullptr;
  if (!FindRoomPanel(window, &panel)) return;
  RemoveRoomPanel(window);
  panel->Release();
}

void MainFrame::LeaveRoom(HWND window) {
  if (RoomMayLeave(window)) RequestRoomClose(window);
}

// --- the fastest server ---

int MainFrame::ChooseFastestServer(RoomRecord* record) {
  if (record == nullptr) return 1;
  const RoomEntry* room = RoomOf(record->room_node);
  if (room == nullptr || room->serverId == 0) return 1;
  const int32_t netType = loginPanel() != nullptr ? loginPanel()->GetLoginValue() : 0;
  GameCatalogObject* catalog = catalogPanel() != nullptr ? catalogPanel()->GetGameCatalog() : nullptr;
  if (catalog == nullptr) return 1;
  const std::list<GameServerEntry>& servers = catalog->GetServerList();
  const std::list<GameServerEntry>& tested = catalog->GetTestedServers();

  std::vector<const GameServerEntry*> candidates;
  for (const GameServerEntry& server : servers) {
    if (server.id == room->serverId) candidates.push_back(&server);
  }
  GameServerEntry result;
  bool found = false;
  for (const GameServerEntry& line : tested) {
    for (const GameServerEntry* candidate : candidates) {
      if (candidate->networkType == line.networkType && candidate->groupId == line.groupId) {
        result = *candidate;
        found = true;
        break;
      }
    }
    if (found) break;
  }

  char line[kLogLineLimit + 1] = {};
  if (found && !result.host.empty()) {
    CopyText(record->host, result.host);
    std::snprintf(line, sizeof line, "\nfast_server => groupid: %d; net_type: %d; server: %s:%s.\n", result.groupId,
                  result.networkType, record->host, record->port);
  } else if (record->host[0] == 0) {
    if (!servers.empty()) CopyText(record->host, servers.front().host);
    std::snprintf(line, sizeof line, "\nfirst_server => groupid: %d; net_type: %d; server: %s:%s.\n", result.groupId,
                  result.networkType, record->host, record->port);
  } else {
    std::snprintf(line, sizeof line, "\ndefault_server => groupid: %d; net_type: %d; server: %s:%s.\n", 0, netType,
                  record->host, record->port);
  }
  engine::WriteLog(1, "%s", line);
  return 1;
}

// --- play time ---

void MainFrame::OnPlayTimeTimer(UINT_PTR id) {
  RoutePlayTimeTimer(playTime_, id, labelBar_ != nullptr ? labelBar_->CountTabs() : 1);
}

}  // namespace lobby
