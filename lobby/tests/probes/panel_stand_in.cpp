// A panel module standing in for SignInPanel (built with STAND_IN_LOGIN) or
// GameCatalog: a popup window owned by the lobby window, every slot call
// and every message of the lobby written as one line to the file of
// LOBBY_TEST_PANEL_LOG, and the notification the test asks for with
// kAskNotify (wParam the code, lParam a) sent to the lobby as 0x2400. The
// catalogue hands out a real catalogue object loaded from the list file of
// LOBBY_TEST_CATALOG (none without it); the login record's result word is
// LOBBY_TEST_LOGIN_WORD.
#include "catalog/CatalogPanel.h"
#ifndef STAND_IN_LOGIN
#include "catalog/CatalogObjectFactory.h"
#endif
#include "panel/AutoLoginRecord.h"
#include "panel/LoginPanel.h"
#include "panel/LoginRecord.h"
#include "panel/PanelNotifyRecord.h"
#include "panel/SendPanelNotify.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

#ifdef STAND_IN_LOGIN
constexpr const char* kModule = "SignInPanel";
#else
constexpr const char* kModule = "GameCatalog";
#endif
constexpr UINT kAskNotify = WM_USER + 0x700;
constexpr UINT kModuleNotify = 0x2400;
constexpr UINT kAutoLogin = 0x5006;
constexpr uint32_t kRealNameNotify = 0x5010;
constexpr uint32_t kSkinNotify = 0x5011;

void Log(const std::string& line) {
  const char* path = std::getenv("LOBBY_TEST_PANEL_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s %s\n", kModule, line.c_str());
    std::fclose(file);
  }
}

HWND g_owner = 0;

#ifndef STAND_IN_LOGIN
// The node of the catalogue's first tree with this id (the catalogue's game
// tree notifications carry the node), or null.
uintptr_t TreeNode(int32_t id);
#endif

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kAskNotify) {
    uintptr_t a = static_cast<uintptr_t>(lparam);
#ifndef STAND_IN_LOGIN
    if (wparam >= 0x2001 && wparam <= 0x2004) a = TreeNode(static_cast<int32_t>(lparam));
#endif
    return SendPanelNotify(g_owner, window, static_cast<uint32_t>(wparam), a, 0);
  }
  if (message == kModuleNotify && lparam != 0) {
    const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    char code[16];
    std::snprintf(code, sizeof code, "%X", record->code);
    std::string line = std::string("notify 0x") + code;
    if (record->code == kSkinNotify && record->b != 0) {  // the six words
      for (int i = 0; i < 6; ++i) line += " " + std::to_string(reinterpret_cast<const int32_t*>(record->b)[i]);
    }
    if (record->code == kRealNameNotify && record->b != 0) {
      line += " " + std::string(reinterpret_cast<const char*>(record->b), record->a);
    }
    Log(line);
    return 0;
  }
  if (message == kAutoLogin && wparam != 0) {
    const AutoLoginImage image = EncodeAutoLoginRecord(*reinterpret_cast<const AutoLoginRecord*>(wparam));
    int32_t area = 0, value = 0;
    std::memcpy(&area, &image[4], 4);
    std::memcpy(&value, &image[8], 4);
    Log("auto-login " + std::to_string(image[0]) + " " + std::to_string(area) + " " + std::to_string(value) + " " +
        std::string(reinterpret_cast<const char*>(&image[12])) + " " +
        std::string(reinterpret_cast<const char*>(&image[63])) + " " + std::to_string(image[194]));
    return 1;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Made by PanelInterfaceCreate and gone at Release, as a module's panel.
template <class Interface>
class StandInPanel : public Interface {
 public:
  virtual ~StandInPanel() = default;
  void Release() override {
    Log("Release");
    delete this;
  }
  HWND Create(const char* name, HWND parent, int, const char*) override {
    Log(std::string("Create ") + name);
    g_owner = parent;
    WNDCLASSA wc{};
    wc.lpfnWndProc = PanelProc;
    // A class of each module's own: the first registration of a name wins.
    const std::string className = std::string("PanelStandIn") + kModule;
    wc.lpszClassName = className.c_str();
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, className.c_str(), name, WS_POPUP, 0, 0, 10, 10, parent, 0, 0, nullptr);
    ChangeWindowMessageFilterEx(window_, kAskNotify, MSGFLT_ALLOW, nullptr);
    return window_;
  }
  HWND GetWindow() override { return window_; }
  int DestroyWindow(int) override {
    if (window_ != 0) ::DestroyWindow(window_);
    window_ = 0;
    return 1;
  }
  int Move(int x, int y, int width, int height) override {
    Log("Move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
        std::to_string(height));
    return MoveWindow(window_, x, y, width, height, TRUE);
  }
  int Show(BOOL show) override {
    Log("Show " + std::to_string(show ? 1 : 0));
    return ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
  }
  int SetText(const char*) override { return 0; }
  const char* GetText() override { return ""; }
  int Reserved8() override { return 0; }

 protected:
  HWND window_ = 0;
};

#ifdef STAND_IN_LOGIN
class Panel : public StandInPanel<LoginPanelInterface> {
 public:
  Panel() {
    if (const char* word = std::getenv("LOBBY_TEST_LOGIN_WORD")) record_.SetResultWord(word);
  }
  int StartLogin(int version) override {
    Log("StartLogin " + std::to_string(version));
    return 1;
  }
  LoginRecord* GetLoginRecord() override { return &record_; }
  int GetLoginValue() override { return 0; }
  int SetLoginRecord(const LoginRecord*) override { return 1; }
  void SetGameCatalog(GameCatalogObject* catalog) override {
    Log(std::string("SetGameCatalog ") + (catalog != nullptr ? "object" : "none"));
  }
  const unsigned char* GetLoginBytes() override { return bytes_; }

 private:
  LoginRecord record_{};
  unsigned char bytes_[92] = {};
};
#else
class Panel : public StandInPanel<CatalogPanelInterface> {
 public:
  int Reserved9(int, int) override { return 1; }
  int Reserved10(int) override { return 1; }
  int LoadGameCatalog(const char* path) override {
    Log(std::string("LoadGameCatalog ") + path);
    return 1;
  }
  void ClearCatalog() override { Log("ClearCatalog"); }
  int LoadCatalogFile(const char*) override {
    Log("LoadCatalogFile");
    return 1;
  }
  void RedrawTree() override {}
  void ShowOnlineCount(int) override {}
  void UpdateFavorite(int, int) override {}
  int LoadCatalogArchives(int, int) override { return 1; }
  void SetLoginRecord(const void*) override {}
  int RefreshGameIcon(CatalogNode*) override { return 1; }
  CatalogNode* Find(CatalogNode* node, int32_t id) {
    if (node == nullptr || node->id == id) return node;
    for (CatalogNode* child : node->children)
      if (CatalogNode* found = Find(child, id)) return found;
    return nullptr;
  }
  uintptr_t Node(int32_t id) {
    GameCatalogObject* catalog = GetGameCatalog();
    CatalogTree* tree = catalog != nullptr ? catalog->FindTreeByArchive(1) : nullptr;
    return reinterpret_cast<uintptr_t>(tree != nullptr ? Find(tree->root, id) : nullptr);
  }
  GameCatalogObject* GetGameCatalog() override {
    if (!catalog_ && std::getenv("LOBBY_TEST_CATALOG") != nullptr) {
      catalog_ = catalog::CreateCatalogObject();
      if (!catalog_->Load(std::getenv("LOBBY_TEST_CATALOG"), 0)) catalog_.reset();
    }
    return catalog_.get();
  }

 private:
  std::unique_ptr<GameCatalogObject> catalog_;
};
#endif

Panel* g_panel = nullptr;

#ifndef STAND_IN_LOGIN
uintptr_t TreeNode(int32_t id) { return g_panel != nullptr ? g_panel->Node(id) : 0; }
#endif

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int PanelModelInit() { return 1; }
__attribute__((visibility("default"))) int PanelModelExit() { return 1; }
__attribute__((visibility("default"))) PanelInterface* PanelInterfaceCreate() { return g_panel = new Panel; }

}
