#include <cstring>
#include <string>

#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "frame/framework/control_pool.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/game_hooks.h"
#include "frame/core/load_wnd.h"
#include "platform/com/objbase.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

namespace frame {

namespace {

constexpr char kDefaultPacketKit[] = "PacketKit.dll";

// The process-wide state of the framework.
struct ProcessState {
  GameHookTable* hooks = nullptr;
  HINSTANCE instance = 0;
  HMODULE packet_kit = 0;
  BOOL (*startup)() = nullptr;
  BOOL (*cleanup)() = nullptr;
  QTPInterfaceFn factory = nullptr;
  engine::IniFile* layout = nullptr;
  GameFramework* framework = nullptr;
  GameArea* game_area = nullptr;
  std::string base = {};
  int32_t normal_width = 0;
  int32_t normal_height = 0;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

std::string InBase(const char* name) {
  std::string path = State().base;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + name;
}

bool ReadLayout(const char* section, const char* key, std::string* value) {
  engine::IniFile* layout = State().layout;
  const char* text = layout ? layout->GetValue(section, key, nullptr) : nullptr;
  if (!text) return false;
  *value = text;
  return true;
}

// Loads the named library of the base directory (or the default one) and
// binds its three entry points; false leaves nothing loaded.
bool LoadPacketKit(const char* name) {
  ProcessState& s = State();
  for (const char* candidate : {name, kDefaultPacketKit}) {
    if (!candidate || !*candidate) continue;
    const std::string path = candidate[0] == '\\' || candidate[0] == '/' ? candidate : InBase(candidate);
    s.packet_kit = LoadLibraryA(path.c_str());
    if (s.packet_kit) break;
  }
  if (!s.packet_kit) return false;
  s.startup = reinterpret_cast<BOOL (*)()>(GetProcAddress(s.packet_kit, "QTPStartup"));
  s.cleanup = reinterpret_cast<BOOL (*)()>(GetProcAddress(s.packet_kit, "QTPCleanup"));
  s.factory = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(s.packet_kit, "QTPInterface"));
  if (s.startup && s.cleanup && s.factory) return true;
  // A library without its entry points is no network library.
  FreeLibrary(s.packet_kit);
  s = ProcessState{s.hooks, s.instance};
  return false;
}

class FrameworkBaseApp : public adapter::App {
 public:
  BOOL InitGlobalResources() override { return LoadGameResources(); }
  void HideLoadWnd() { load_wnd_.Destroy(); }

 private:
  BOOL LoadGameResources();
  LoadWnd load_wnd_;
};

BOOL FrameworkBaseApp::LoadGameResources() {
  ProcessState& s = State();
  engine::WriteLog(0, "FrameworkVersion: %s", adapter::kFrameworkVersion);
  std::string bitmap = "Res\\Loading.bmp";
  ReadLayout("LOADWND", "RESLOADING", &bitmap);
  load_wnd_.Create(s.instance, InBase(bitmap.c_str()));
  load_wnd_.Show(true);
  if (!s.hooks->AttachGameResources()) {
    engine::WriteLog(0, "Can't attach user resources!");
    return 0;
  }
  const std::string pack = InBase("Framework.Dat");
  if (!engine::AttachPack(pack.c_str(), nullptr, FALSE)) {
    engine::WriteLog(0, "Can't find framework resources! Source: %s", pack.c_str());
    return 0;
  }
  DWORD size = 0;
  void* index = engine::LoadDiskFile("Framework.xml", &size, FALSE);
  const BOOL loaded = index && engine::LoadResourceIndex(static_cast<const char*>(index), size, nullptr, 0);
  engine::SafeFree(index);
  if (!loaded) {
    engine::WriteLog(0, "Loading resources %s failure!", pack.c_str());
    return 0;
  }
  if (!engine::BuildResources(0, 0)) {
    engine::WriteLog(0, "Can't build framework resources!");
    return 0;
  }
  load_wnd_.Show(false);
  return 1;
}

class FrameworkApp : public adapter::Window {
 public:
  const engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }
  BOOL OnLoadResources(adapter::Shell*) override { return 1; }
  void OnLoadProgress(adapter::Shell*, int32_t, int32_t) override {}
  BOOL OnInitialize(adapter::Shell* shell) override { return CreateFramework(shell); }
  BOOL OnClose(adapter::Shell*) override {
    GameFramework* framework = State().framework;
    return framework ? (framework->OnCloseRequest() ? 1 : 0) : 1;
  }

  static const engine::EngineTypeInfo kTypeInfo;

 private:
  BOOL CreateFramework(adapter::Shell* shell);
};

const engine::EngineTypeInfo FrameworkApp::kTypeInfo = {"FrameworkApp", sizeof(FrameworkApp), &adapter::Window::kTypeInfo};

BOOL FrameworkApp::CreateFramework(adapter::Shell* shell) {
  ProcessState& s = State();
  FrameworkContext context;
  context.hooks = s.hooks;
  context.transport = s.factory;
  context.layout = &ReadLayout;
  context.base_directory = s.base;
  context.shell = shell;
  RECT client{};
  GetClientRect(shell->window(), &client);
  GameFramework* framework = engine::AdoptChild(
      shell, new GameFramework(std::move(context)),
      [&](GameFramework& made) {
        return made.adapter::Element::Create("游戏客户端主框架", client.right - client.left, client.bottom - client.top,
                                             nullptr, 0) != FALSE;
      },
      [shell](GameFramework& refused) {
        // A failed creation may have taken the window's messages already.
        if (shell->GetRole(1) == &refused) shell->SetRole(1, nullptr);
        engine::DeleteElement{}(refused);
      });
  if (framework == nullptr) {
    engine::WriteLog(0, "Can't create framework!");
    return 0;
  }
  return 1;
}

// Undoes the runner's COM or OLE start.
void EndCom() {
  if constexpr (adapter::kOleAroundRun)
    OleUninitialize();
  else
    CoUninitialize();
}

}  // namespace

void SetCurrentFramework(GameFramework* framework) { State().framework = framework; }
void SetCurrentGameArea(GameArea* area) { State().game_area = area; }

GameArea* GetCurrentGameArea() { return State().game_area; }

void SetNormalClientSize(int32_t width, int32_t height) {
  State().normal_width = width;
  State().normal_height = height;
}

void GetNormalClientSize(int32_t* width, int32_t* height) {
  if (width) *width = State().normal_width;
  if (height) *height = State().normal_height;
}

int GetGameFramework(GameFramework** out) {
  GameFramework* framework = State().framework;
  if (out) *out = framework;
  return framework ? 0 : 1;
}

int RunGameFramework(HINSTANCE instance, GameHookTable* hooks) {
  ProcessState& s = State();
  // The program's folder, whatever the current folder: the engine learns
  // its module before it starts.
  engine::EngineGlobals::Initialize(instance);
  engine::SetBaseDirectory(nullptr);
  s.base = engine::GetBaseDirectory(nullptr, 0);
  s.hooks = hooks;
  s.instance = instance;
  const HRESULT com_start = adapter::kOleAroundRun ? OleInitialize(nullptr) : CoInitialize(nullptr);
  // This build ends at once when OLE does not start as asked.
  if (adapter::kOleFailureEndsRun && com_start != S_OK) return -1;
  const bool com = SUCCEEDED(com_start);
  if (!LoadPacketKit(hooks->GetPacketKitName())) {
    if (com) EndCom();
    return -1;
  }
  s.startup();

  uint32_t length = 0;
  const char* source = hooks->GetLayoutSource(&length);
  s.layout = engine::CreateIniFile();
  if (s.layout) {
    if (source && length > 0) {
      s.layout->LoadData(source, length, FALSE);
    } else {
      s.layout->LoadFile(source ? source : InBase("Layout.ini").c_str(), FALSE);
    }
  }

  engine::EngineStartInfo info{};
  if (hooks->GetEngineConfig(&info)) {
    FrameworkBaseApp app;
    if (app.Initialize(instance, &info, nullptr)) {
      GameAppInfo app_info{};
      if (hooks->GetAppInfo(&app_info)) {
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const int32_t width = std::min<int32_t>(app_info.width, work.right - work.left);
        const int32_t height = std::min<int32_t>(app_info.height, work.bottom - work.top);
        SetNormalClientSize(width, height);
        FrameworkApp window;
        if (window.Create(app_info.caption, width, height, app_info.style, static_cast<HWND>(app_info.extra))) {
          adapter::FrameLoopConfig loop;
          loop.mode = 0;
          loop.clearColor = 0;
          loop.framesPerSecond = 30;
          loop.sleepMs = 1;
          // With an update thread the start returns at once and the
          // application's loop runs until the main window is gone.
          if (window.Start(loop) && adapter::kMessageLoopAfterStart) app.Run(window.GetWindow());
        }
        window.Stop();
      }
    }
    // The framework has gone with the window: the controls its panels
    // released go before the engine does.
    DrainControlPools();
    app.HideLoadWnd();
    app.Release(nullptr);
    hooks->OnExit();
  }

  if (s.layout) s.layout->Release();
  s.layout = nullptr;
  s.cleanup();
  FreeLibrary(s.packet_kit);
  s.packet_kit = 0;
  if (com) EndCom();
  return 0;
}

}  // namespace frame
