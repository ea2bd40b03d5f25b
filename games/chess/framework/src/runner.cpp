/*
 * Runs the whole life of the game process. RunGameFramework fills the shared ProcessState with the
 * base folder, hooks, network library and layout, starts a loader app that loads the resources
 * behind a loading picture, then opens the main window, whose OnInitialize creates the framework
 * and hides that picture. The order matters: paths need the base folder, the loading picture's
 * name comes from the layout, and the framework takes its socket factory from the network library.
 * Shutdown closes the window before releasing the layout and the library.
 */
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "chess/engine/base_app.h"
#include "chess/engine/resource_manager.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/game_hooks.h"
#include "chess/framework/main_view.h"
#include "chess/framework/runner.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/config/ini_file.h"
#include "engine/config/xml_parser.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "frame/core/load_wnd.h"
#include "frame/core/network_library.h"
#include "outside/transport.h"
#include "platform/com/objbase.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

namespace chess::framework {
namespace {

// This generation's PacketKit takes the new socket's sink before the kind,
// QTPInterface (sink, kind, 0); the link sets its sink on the socket itself.
using SinkFactory = void* (*)(SocketSink* sink, DWORD kind, DWORD reserved);
// Kept at file scope because ChessBuildSocket is a plain function with no context argument;
// CreateFramework sets it before handing that function out.
SinkFactory chessFactory = nullptr;
void* ChessBuildSocket(DWORD kind, DWORD reserved) {
  return chessFactory != nullptr ? chessFactory(nullptr, kind, reserved) : nullptr;
}

using ::chess::engine::GuiShell;

// The runner's process-wide state.
struct ProcessState {
  GameHookTable* hooks = nullptr;
  HINSTANCE instance = 0;
  frame::NetworkLibrary network;
  ::engine::IniFile* layout = nullptr;
  ::engine::XmlParser* levels = nullptr;  // kept for the whole process
  GameAppInfo app = {};
  uiGameFramework* framework = nullptr;
  frame::LoadWnd loadWnd;
  std::string base;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

// An empty folder leaves the name relative; otherwise a separator is added only if missing.
std::string InFolder(std::string path, const std::string& name) {
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + name;
}

std::string InBase(const std::string& name) { return InFolder(State().base, name); }

std::string LayoutValue(const char* section, const char* key, const char* fallback) {
  ::engine::IniFile* layout = State().layout;
  const char* value = layout != nullptr ? layout->GetValue(section, key, nullptr) : nullptr;
  return value != nullptr ? value : fallback;
}

// The two resource sources of "Config.ini" [FRAMEWORK].
struct ResourceSources {
  std::string dataFrom = "Framework.xml";
  std::string resFrom = "resource\\Framework.xml";
};

ResourceSources ReadResourceSources() {
  ResourceSources sources;
  ::engine::IniFile* config = ::engine::CreateIniFile();
  if (config == nullptr) return sources;
  if (config->LoadFile(InBase("Config.ini").c_str(), FALSE)) {
    // Copied into strings here, because config is released before returning.
    if (const char* value = config->GetValue("FRAMEWORK", "DataFrom", nullptr)) sources.dataFrom = value;
    if (const char* value = config->GetValue("FRAMEWORK", "ResFrom", nullptr)) sources.resFrom = value;
  }
  config->Release();
  return sources;
}

class FrameworkLoaderApp : public ::chess::engine::BaseApp {
 public:
  BOOL InitGlobalResources() override { return LoadGameResources(); }
  BOOL OnIdle(int32_t) override { return FALSE; }
  BOOL PreTranslateMessage(MSG*) override { return FALSE; }
};

class FrameworkApp : public ::chess::engine::BaseWnd {
 public:
  ~FrameworkApp() override { Close(); }
  // The shell, and with it the framework in its tree.
  void Close() { Destroy(); }
  BOOL OnLoadResources(GuiShell*) override {
    tick_ = GetTickCount();
    return TRUE;
  }
  BOOL OnInitialize(GuiShell* shell) override { return CreateFramework(shell); }
  BOOL OnShowWindow(GuiShell*) override {
    tick_ = GetTickCount() - tick_;
    char line[256];
    std::snprintf(line, sizeof line, "uiGameFramework:: TICK: %ld\n", static_cast<long>(tick_));
    OutputDebugStringA(line);
    return TRUE;
  }
  BOOL OnClose(GuiShell*) override {
    uiGameFramework* framework = State().framework;
    return framework == nullptr || framework->OnCloseRequest() != 0;
  }

 private:
  BOOL CreateFramework(GuiShell* shell);
  // Holds the start time first and, from OnShowWindow on, the elapsed milliseconds; the unsigned
  // subtraction stays right when the counter wraps.
  uint32_t tick_ = 0;
};

BOOL FrameworkApp::CreateFramework(GuiShell* shell) {
  ProcessState& s = State();
  uiGameFramework::Context context;
  context.hooks = s.hooks;
  chessFactory = reinterpret_cast<SinkFactory>(s.network.factory());
  context.transport = chessFactory != nullptr ? &ChessBuildSocket : nullptr;
  context.baseDirectory = s.base;
  auto* framework = new (std::nothrow) uiGameFramework(std::move(context));
  if (framework == nullptr || !framework->Create("游戏客户端主框架", shell->GetWidth(), shell->GetHeight(), nullptr, 0)) {
    delete framework;
    ::engine::WriteLog(0, "Can't create framework!");
    return FALSE;
  }
  // Until AddChild succeeds the framework is still owned here. On failure the global pointer is
  // cleared too, so GetGameFramework cannot return the deleted object.
  if (!shell->AddChild(framework, 0, 0)) {
    delete framework;
    SetCurrentFramework(nullptr);
    return FALSE;
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Centres within the work area: a window 1000 wide in a work area from 0 to 1920 starts at 460.
  const int32_t left = work.left + (work.right - work.left - s.app.width) / 2;
  const int32_t top = work.top + (work.bottom - work.top - s.app.height) / 2;
  MoveWindow(shell->GetWindow(), left, top, s.app.width, s.app.height, TRUE);
  // Comes after MoveWindow, so the game area is told once the window has its final place.
  if (GameArea* area = framework->gameArea()) area->OnFrameworkPlaced();
  s.loadWnd.Show(false);
  return TRUE;
}

void EndCom(bool com) {
  if (com) CoUninitialize();
}

}  // namespace

BOOL LoadGameResources() {
  ProcessState& s = State();
  ::engine::WriteLog(0, "互通游戏框架版本: %s", kFrameworkVersion);
  s.loadWnd.Create(s.instance, InBase(LayoutValue("LOADWND", "RESLOADING", "Res\\Loading.bmp")));
  s.loadWnd.Show(true);
  if (s.hooks == nullptr || !s.hooks->AttachGameResources()) {
    ::engine::WriteLog(0, "Can't attach user resources!");
    return FALSE;
  }
  const ResourceSources sources = ReadResourceSources();
  const char* password = ::engine::PackPasswordOf(::engine::kRiverBoardPackPasswordKey);
  const std::string pack = InBase("Framework.Dat");
  // An attachable pack wins; the loose list named by resFrom is used only when attaching fails,
  // not when the pack's index fails to load.
  if (::engine::AttachPack(pack.c_str(), password, FALSE)) {
    DWORD size = 0;
    void* index = ::engine::LoadPackedFile(sources.dataFrom.c_str(), &size, nullptr);
    // With a size, the first argument is the index content in memory; the other branch passes size
    // 0 and a path instead.
    const BOOL loaded =
        index != nullptr && ::chess::engine::LoadResourceIndex(static_cast<const char*>(index), size, password, 0);
    ::engine::SafeFree(index);
    if (!loaded) {
      ::engine::WriteLog(0, "Loading resources %s failure!", "Framework.Dat");
      return FALSE;
    }
  } else {
    const std::string list = InBase(sources.resFrom);
    if (!::chess::engine::LoadResourceIndex(list.c_str(), 0, nullptr, 0)) {
      ::engine::WriteLog(0, "Loading resources configuration %s failure!", list.c_str());
      return FALSE;
    }
  }
  if (!::chess::engine::BuildResources(0, ::chess::engine::kShellTickMessage)) {
    ::engine::WriteLog(0, "Loading resources data failure!");
    return FALSE;
  }
  return TRUE;
}

void SetCurrentFramework(uiGameFramework* framework) { State().framework = framework; }

// Returns 0 on success and 1 when there is no framework, in which case a non-null out receives
// null.
int GetGameFramework(uiGameFramework** out) {
  uiGameFramework* framework = State().framework;
  if (out != nullptr) *out = framework;
  return framework != nullptr ? 0 : 1;
}

::engine::XmlParser* GetLevelDocument() { return State().levels; }

bool LoadLevelDocument(const std::string& base) {
  ProcessState& s = State();
  // A fresh document, so that a failed load leaves no earlier tables.
  if (s.levels != nullptr) s.levels->Release();
  s.levels = ::engine::CreateXmlParser();
  // On a failed load the new parser stays in levels, so GetLevelDocument still returns it.
  return s.levels != nullptr && s.levels->LoadFile(InFolder(base, "config\\Levels.xml").c_str(), 0);
}

// Needs a non-null hook table. Only a network library that fails to load gives -1; later failures
// still return 0.
int RunGameFramework(HINSTANCE instance, GameHookTable* hooks) {
  ProcessState& s = State();
  ::engine::EngineGlobals::Initialize(instance);
  ::engine::SetBaseDirectory(nullptr);
  s.base = ::engine::GetBaseDirectory(nullptr, 0);
  s.hooks = hooks;
  s.instance = instance;
  // SUCCEEDED includes S_FALSE, which also needs a matching CoUninitialize.
  const bool com = SUCCEEDED(CoInitialize(nullptr));
  if (!s.network.Load(hooks->GetPacketKitName(), s.base)) {
    EndCom(com);
    return -1;
  }
  s.network.Startup();

  uint32_t length = 0;
  const char* source = hooks->GetLayoutSource(&length);
  s.layout = ::engine::CreateIniFile();
  if (s.layout != nullptr) {
    // The hooks can give text with a length, a path with length 0, or null for Layout.ini in the
    // base folder.
    if (source != nullptr && length > 0)
      s.layout->LoadData(source, length, FALSE);
    else
      s.layout->LoadFile(source != nullptr ? source : InBase("Layout.ini").c_str(), FALSE);
  }
  // The result is ignored, so missing level tables do not stop the start.
  LoadLevelDocument(s.base);

  ::engine::EngineStartInfo info{};
  if (hooks->GetEngineConfig(&info)) {
    FrameworkLoaderApp app;
    if (app.Initialize(instance, &info, nullptr)) {
      s.app = GameAppInfo{};
      if (hooks->GetAppInfo(&s.app)) {
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // Limits the window to the work area: 1280 wanted with 1024 available gives 1024.
        s.app.width = std::min<int32_t>(s.app.width, work.right - work.left);
        s.app.height = std::min<int32_t>(s.app.height, work.bottom - work.top);
        FrameworkApp window;
        // Created at 1 by 1; CreateFramework moves it to its real size.
        if (window.Create(s.app.caption, 1, 1, s.app.style, s.app.parent, 0) != 0) {
          if (window.Start(0, 0, 30, 0, 1)) {
            ::chess::engine::BaseApp::SetMainWindow(window.GetWindow());
            // Passing -1 twice asks Windows to trim the working set once loading is done.
            SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
            app.Run(window.GetWindow());
          }
        }
        window.Close();
      }
    }
    // Reached on a failed start too, when CreateFramework has not hidden the loading window.
    s.loadWnd.Destroy();
    app.Release(nullptr);
    hooks->OnExit();
  }

  if (s.layout != nullptr) s.layout->Release();
  s.layout = nullptr;
  s.network.Cleanup();
  s.network.Free();
  EndCom(com);
  return 0;
}

}  // namespace chess::framework
