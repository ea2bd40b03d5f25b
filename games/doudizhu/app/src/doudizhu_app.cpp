/*
 * Passes the program's configuration to the engine, loads the resources and forwards window, timer
 * and link events to the game frame. LoadResources shows the loading window and reports to it
 * while the data loads; OnStarted hides it again. CreateFrame sets frame_; until then QueryClose
 * agrees to close and WindowProc leaves every message to BaseFrame. The root owns the frame once
 * it is added, while the loading window stays the application's until its destructor.
 */
#include "doudizhu/app/doudizhu_app.h"

#include <new>
#include <string>

#include "doudizhu/engine/ini/ini_reader.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

namespace doudizhu {

namespace {

// Returns its own copy, with an empty string in place of null, so callers test for empty() before
// they use the path.
std::string FullPath(const char* name) {
  const char* full = engine::CompleteEnginePath(name);
  return full != nullptr ? full : "";
}

}  // namespace

DoudizhuApp::~DoudizhuApp() {
  // The handle may outlive its window, which can have been destroyed earlier, so it is checked
  // first.
  if (config_.loadingWindow != 0 && IsWindow(config_.loadingWindow)) DestroyWindow(config_.loadingWindow);
}

// Sets just these three switches; the other fields keep the values the engine gave them.
void DoudizhuApp::GetConfig(engine::EngineConfig* config) {
  config->soundOn = static_cast<uint32_t>(config_.soundOn);
  config->noLog = static_cast<uint32_t>(config_.noLogFile);
  config->console = static_cast<uint32_t>(config_.console);
}

void DoudizhuApp::MarkStage() { stage_tick_ = GetTickCount(); }

void DoudizhuApp::HideLoadingWindow() {
  if (config_.loadingWindow != 0) ShowWindow(config_.loadingWindow, SW_HIDE);
}

int DoudizhuApp::LoadResources() {
  MarkStage();
  HWND loading = config_.loadingWindow;
  if (loading != 0) {
    RECT rect{};
    GetWindowRect(loading, &rect);
    // Centres the window: on a screen 1024 wide, a window of 136 starts at (1024 - 136) / 2 = 444.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2;
    // Moves and shows in one step; SWP_NOSIZE makes the two zero sizes ignored.
    SetWindowPos(loading, 0, x, y, 0, 0, SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOSIZE);
  }

  // From here on the reader has to be released on every way out.
  engine::IniReader* ini = engine::CreateIniReader();
  if (ini == nullptr) return 0;
  ini->LoadFile(FullPath(config_.configFile).c_str());
  const std::string script = ini->GetString("CONFIG", "SCRIPT", "resource.xml");
  engine::LogMessage(0, "Ready to load the configuration file %s resources .", script.c_str());
  const std::string list = FullPath(script.c_str());
  engine::LogMessage(0, "%s", list.c_str());

  engine::ResourceManager* manager = engine::GetResourceManager();
  if (manager == nullptr || list.empty() || manager->LoadResourceList(list.c_str(), 0, nullptr) == 0) {
    engine::LogMessage(0, "Loading resources configuration %s failure!", script.c_str());
    ini->Release();
    return 0;
  }
  // Restarts the stage, so stage_tick_ now marks the start of the data loading and no longer that
  // of reading the list.
  MarkStage();
  // Loads the whole list before returning and sends its progress to the loading window; a zero
  // handle means there is none.
  if (manager->LoadAll(loading) == 0) {
    HideLoadingWindow();
    engine::LogMessage(0, "Loading resources data failure!");
    ini->Release();
    return 0;
  }
  // The pack of the listed files, made once: an existing one is never
  // rewritten.
  const std::string pack = FullPath("resource.dat");
  // The result of the build is not looked at, so a pack that cannot be written does not stop the
  // start.
  if (!pack.empty() && GetFileAttributesA(pack.c_str()) == INVALID_FILE_ATTRIBUTES)
    manager->BuildResourcePack(pack.c_str(), nullptr, list.c_str());
  engine::LogMessage(0, "ResourceManager : Resource loading completed.");
  ini->Release();
  return 1;
}

int DoudizhuApp::OnStarted() {
  HideLoadingWindow();
  return 1;
}

int DoudizhuApp::CreateFrame(engine::GUI* root) {
  MarkStage();
  if (root == nullptr) return 0;
  auto* frame = new (std::nothrow) GameFrame;
  // The frame takes the root's size. If it cannot be made it is deleted here, as no parent owns it
  // yet; deleting null does nothing.
  if (frame == nullptr || !frame->CreateFrame(root->GetWidth(), root->GetHeight())) {
    delete frame;
    HideLoadingWindow();
    return 0;
  }
  // Set before the frame is added, so messages that arrive from then on already reach it.
  frame_ = frame;
  return root->AddChild(frame, 0, 0);
}

int DoudizhuApp::QueryClose() { return frame_ != nullptr ? frame_->OnCloseRequest() : 1; }

LRESULT DoudizhuApp::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (frame_ != nullptr) {
    switch (message) {
      // Leaves the switch without returning, so BaseFrame sees the timer too; the link messages
      // below end here with 0.
      case WM_TIMER:
        frame_->OnTimer(wparam);
        break;
      case WM_CTLCOLOREDIT: {
        HDC dc = static_cast<HDC>(wparam);
        // Edit fields get magenta text on black: the text background is transparent, and the
        // returned stock brush, which must not be deleted, fills the field.
        SetTextColor(dc, 0xFF00FF);
        SetBkColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
        return static_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
      }
      case engine::kLinkConnectMessage:
        frame_->OnConnect(static_cast<int>(wparam));
        return 0;
      case engine::kLinkPacketMessage:
        frame_->OnPacket(wparam, reinterpret_cast<const void*>(lparam));
        return 0;
      case engine::kLinkClosedMessage:
        frame_->OnDisconnect();
        return 0;
      default:
        break;
    }
  }
  return engine::BaseFrame::WindowProc(window, message, wparam, lparam);
}

engine::ProgramStart DoudizhuApp::StartRecord(HINSTANCE instance) const {
  engine::ProgramStart start;
  start.instance = instance;
  start.title = config_.caption;
  start.width = config_.clientWidth;
  start.height = config_.clientHeight;
  start.style = static_cast<uint32_t>(config_.styleFlags);
  start.framesPerSecond = static_cast<uint32_t>(config_.framesPerSecond);
  start.icon = config_.icon;
  start.smallIcon = config_.smallIcon;
  start.cursor = config_.cursor;
  return start;
}

}  // namespace doudizhu
