// The main frame's lobby services: what follows a login, the
// update client's listener, the combined package and the online counts.
#include "lobby/MainFrame.h"

#include "catalog/CatalogPanel.h"
#include "engine/file/work_folders.h"
#include "lobby/FrameServices.h"
#include "lobby/LobbyState.h"
#include "lobby/TitleBanner.h"
#include "lobby/UrlTemplates.h"
#include "panel/LoginPanel.h"
#include "platform/kernel/env.h"
#include "platform/user/winuser.h"
#include "utility/FolderFunctions.h"

#include <cstdio>
#include <cstring>

namespace lobby {

namespace {

constexpr uint32_t kInformation = 0x2001;
constexpr size_t kOnlineTextLimit = 1023;

std::string UserArchive(int32_t areaTypeId) {
  const char* name = areaTypeId > 0 ? "unattachedgamecatalog_1.zip" : "gamecatalog_1.zip";
  char path[MAX_PATH] = {};
  if (!engine::GetUserDirPath(name, path, sizeof path)) return {};
  return path;
}

GameCatalogObject* CatalogOf(CatalogPanelInterface* panel) { return panel != nullptr ? panel->GetGameCatalog() : nullptr; }

}  // namespace

LoginPanelInterface* MainFrame::loginPanel() const { return static_cast<LoginPanelInterface*>(login_.panel); }

void MainFrame::SetOnlineCountService(OnlineCountService* service) {
  onlineCounts_ = service;
  if (service != nullptr) service->SetHandler(this);
}

int MainFrame::OnLoginDone(int32_t areaId, int32_t areaTypeId) {
  ++loginCount_;
  if (LoginPanelInterface* login = loginPanel()) {
    if (const unsigned char* bytes = login->GetLoginBytes()) {
      std::memcpy(&loginBlock_, bytes, sizeof loginBlock_);
      // The binding requests go to the server of this login.
      SetServerAddress(static_cast<uint16_t>(loginBlock_.port),
                       std::string(loginBlock_.host, strnlen(loginBlock_.host, sizeof loginBlock_.host - 1)));
    }
    if (const LoginRecord* record = login->GetLoginRecord()) SetLoginRecord(*record);
  }
  LoadUserCatalogs(areaId, areaTypeId);
  AnnouncePackages();
  CheckCombinedPackage();
  return 0;
}

int MainFrame::LoadUserCatalogs(int32_t, int32_t areaTypeId) {
  CatalogPanelInterface* panel = catalogPanel();
  if (panel != nullptr) {
    // The pending receivers are nodes that the clearing destroys.
    if (onlineCounts_ != nullptr) onlineCounts_->CancelAll();
    panel->ClearCatalog();
    const std::string archive = UserArchive(areaTypeId);
    if (!archive.empty()) panel->LoadGameCatalog(archive.c_str());
  }
  GameCatalogObject* catalog = CatalogOf(panel);
  SetLobbyCatalog(catalog);

  const std::string banner = FillAreaPlaceholders(GetWebUrlText(8));
  if (titleBanner_ != nullptr) titleBanner_->ShowTopAd(banner.empty() ? FALSE : TRUE, banner.c_str());

  if (catalog != nullptr) {
    catalog->SetUserValue(loginRecord_.areaId);
    catalog->SetUnattached(loginRecord_.areaTypeId);
    if (onlineCounts_ != nullptr) {
      // The centres of this area only: an earlier login's go.
      onlineCounts_->ClearServers();
      for (const OnlineCenter& centre : catalog->GetOnlineCenters()) {
        onlineCounts_->AddServer(centre.url.c_str(), centre.networkType);
      }
    }
  }
  SaveWebUrls();
  return 1;
}

void MainFrame::SaveWebUrls() {
  char file[MAX_PATH] = {};
  if (!engine::GetUserDirPath("Config.ini", file, sizeof file)) return;
  static constexpr std::pair<const char*, int32_t> kKeys[] = {
      {"DownLoadLobby", 28}, {"Question", 29}, {"LobbyTop", 26}, {"LobbyTopAd", 8}, {"LobbyWebSite", 9}};
  for (const auto& [key, number] : kKeys) WriteIniString(file, "WEBURL", key, GetWebUrlText(number).c_str());
}

void MainFrame::ReloadCatalogs(int32_t, int32_t areaTypeId) {
  if (CatalogPanelInterface* panel = catalogPanel()) {
    const std::string archive = UserArchive(areaTypeId);
    if (!archive.empty()) panel->LoadCatalogFile(archive.c_str());
  }
  AnnouncePackages();
  if (patchManager_ == nullptr) return;
  if (patchManager_->IsConnected() == 0) {
    patchManager_->StartUpdate(1, "", 1, 0);
  } else {
    patchManager_->SendWindowPos(0, -1, -1, -1, -1, 0x43);
  }
}

int MainFrame::AnnouncePackages() {
  GameCatalogObject* catalog = CatalogOf(catalogPanel());
  if (catalog == nullptr) return 0;
  if (patchManager_ != nullptr) patchManager_->SetServerType(static_cast<int32_t>(loginBlock_.networkType));
  const std::vector<DownloadCenter>& packages = catalog->GetDownloadCenters();
  if (packages.empty()) return 0;
  for (const DownloadCenter& package : packages) {
    if (patchManager_ != nullptr) patchManager_->AddServer(package.address.c_str(), package.networkType, 0);
  }
  return 1;
}

void MainFrame::OnPackagesDone(const std::vector<ResultRecord>& results) {
  if (patchManager_ != nullptr && patchManager_->GetActiveCount() < 1) patchManager_->SendClose(0);
  CatalogPanelInterface* panel = catalogPanel();
  // Every result is walked: a failure does not keep the packages after it
  // pending, it only suppresses the success message.
  bool failed = false;
  std::string announced;
  for (const ResultRecord& result : results) {
    const auto pending = pendingInstalls_.find(result.key);
    if (result.Failed()) {
      failed = true;
      if (pending != pendingInstalls_.end()) pendingInstalls_.erase(pending);
      continue;
    }
    if (pending == pendingInstalls_.end()) continue;
    announced = result.name;
    if (panel != nullptr && pending->second != nullptr) panel->RefreshGameIcon(pending->second);
    pendingInstalls_.erase(pending);
  }
  if (panel != nullptr) panel->RedrawTree();
  if (failed) return;
  char text[256] = {};
  std::snprintf(text, sizeof text, " %s 安装成功,双击站点进入游戏...", announced.c_str());
  ShowMessage(text, kInformation, 0, 0);
}

void MainFrame::OnUpdateFailed(int32_t code, const char* text) {
  if (patchManager_ != nullptr && patchManager_->GetActiveCount() < 1) patchManager_->SendClose(0);
  if (code != 1) return;
  char message[256] = {};
  std::snprintf(message, sizeof message, "大厅更新失败, %s", text != nullptr ? text : "");
  ShowMessage(message, kInformation, 0, 0);
}

void MainFrame::CheckCombinedPackage() {
  char path[MAX_PATH] = {};
  if (!engine::FormatWorkDirPath(path, sizeof path, "%s", "versioncombine.zip")) return;
  if (patchManager_ != nullptr && utility::PathExists(path)) patchManager_->LoadVersionCombine(path);
}

void MainFrame::StartOnlineCountQuery() {
  if (onlineCounts_ == nullptr) return;
  onlineCounts_->CancelAll();
  GameCatalogObject* catalog = CatalogOf(catalogPanel());
  if (catalog == nullptr) return;
  const int32_t value = loginPanel() != nullptr ? loginPanel()->GetLoginValue() : 0;
  char text[kOnlineTextLimit + 1] = {};
  catalog->PickDownloadCenter(value, text, kOnlineTextLimit);
  if (text[0] == 0) return;
  CatalogTree* tree = catalog->FindTreeByArchive(1);
  if (tree == nullptr || tree->root == nullptr || tree->root->children.empty()) return;
  onlineCounts_->QueryOnlineCount(tree->root, loginRecord_.areaId, loginRecord_.areaTypeId);
}

void MainFrame::OnOnlineCounts(OnlineCountMap& counts, CatalogNode* node) {
  if (node == nullptr) return;
  // The linked entry: the root of the node's tree.
  CatalogNode* linked = node->tree != nullptr ? node->tree->root : nullptr;
  if (node->kind == catalog_kind::kRoot) {
    if (linked != nullptr) {
      ApplyOnlineCounts(counts, linked);
      linked->SumPlayerCounts(catalog_kind::kGame);
    }
  } else if (node->kind == catalog_kind::kGame) {
    ApplyOnlineCounts(counts, node);
    node->onlineCounted = 1;
    node->SumPlayerCounts(catalog_kind::kRoom);
  }
  CatalogPanelInterface* panel = catalogPanel();
  if (panel != nullptr) panel->RedrawTree();
  if (panel != nullptr && linked != nullptr && node->showsOnlineCount != 0) panel->ShowOnlineCount(linked->playerCount);
  const HWND window = GetShellWindow();
  if (window != 0 && !IsWindowVisible(window) && (GetKeyState(VK_SHIFT) & 0x8000) != 0) ShowWindow(window, SW_SHOW);
}

}  // namespace lobby
