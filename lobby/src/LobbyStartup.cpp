#include "lobby/LobbyStartup.h"

#include "QrLib/Controls/QrShandowCtrl.h"
#include "QrLib/Painter/SkinImage.h"
#include "engine/config/engine_settings.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "utility/CrashHandler.h"
#include "lobby/LobbyApp.h"
#include "lobby/SplashWindow.h"
#include "lobby/ScrollBarHooks.h"
#include "platform/com/objbase.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/env.h"
#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/module.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/process.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/sync.h"
#include "platform/mfc/afxwin.h"
#include "platform/user/winuser.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lobby {

namespace {

constexpr size_t kValueLimit = 259;

// Held for the life of the process.
platform::OwnedHandle g_instance_mutexes[2];

struct TransportLibrary {
  HMODULE module = 0;
  void (*startup)() = nullptr;
  void (*cleanup)() = nullptr;
  QTPInterfaceFn factory = nullptr;
};
TransportLibrary g_transport;

std::string BootIniPath(const std::string& work) { return work + "\\BOOT.INI"; }

// Takes the named mutex for the process: false when some process has it
// open already.
bool TakeMutex(const char* name, platform::OwnedHandle* kept) {
  if (const platform::OwnedHandle existing(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name)); existing) return false;
  kept->reset(CreateMutexA(nullptr, TRUE, name));
  return true;
}

std::string ProfileText(const std::string& file, const char* section, const char* key) {
  char value[kValueLimit + 1] = {};
  GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
  return value;
}

void WriteSetupPath(const std::string& area, const std::string& area_type) {
  char key_path[kValueLimit * 3] = {};
  std::snprintf(key_path, sizeof key_path, "Software\\Oskavel\\%s\\%s", area.c_str(), area_type.c_str());
  platform::OwnedKey key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS) {
    return;
  }
  char current[MAX_PATH] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof current, current);
  if (n > 0 && n < sizeof current) {
    RegSetValueExA(key.get(), "SetupPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(current), n + 1);
  }
}

// The window library's application object: it only serves the library's
// own needs and never runs a loop.
class LobbyWinApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    engine::SetBaseDirectory(GetEnvText("ZK_ENVAR_DIR_WORK", "").c_str());
    return TRUE;
  }
};

}  // namespace

std::string ProgramFolder(HINSTANCE instance) {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(instance, path, sizeof path);
  if (n == 0 || n >= sizeof path) return {};
  const std::string file(path, n);
  const size_t cut = platform::FindLastSeparator(file);
  return cut == std::string::npos ? std::string() : file.substr(0, cut);
}

int CheckSingleInstance(HINSTANCE instance) {
  if (engine::IniFile* ini = engine::CreateIniFile()) {
    const bool open = ini->LoadFile(BootIniPath(ProgramFolder(instance)).c_str(), FALSE) &&
                      ini->GetLongValue("INSIDE", "OPEN", 0) != 0;
    ini->Release();
    if (open) return 1;
  }
  if (!TakeMutex(kFirstInstanceMutex, &g_instance_mutexes[0])) return 0;
  if (!TakeMutex(kLobbyWindowClass, &g_instance_mutexes[1])) return 0;
  return 1;
}

int SetupEnvironmentDirs(HINSTANCE instance) { return SetupWorkEnvironment(ProgramFolder(instance)); }

int SetupWorkEnvironment(const std::string& work) {
  if (work.empty()) return 0;
  const std::string boot = BootIniPath(work);
  const std::string area = ProfileText(boot, "CONFIG", "AREAID");
  if (area.empty()) return 0;
  const std::string area_type = ProfileText(boot, "CONFIG", "AREATYPEID");
  WriteSetupPath(area, area_type);

  const std::string w = work.substr(0, kValueLimit);
  SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_BINARY", "%s\\Bin", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_PLUGIN", "%s\\Plugins", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_SKIN", "%s\\Skins", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_THEME", "%s\\Theme", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_MODULE", "%s\\Modules", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_GAME", "%s\\Games", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_AREA", "%s\\Area\\%s\\%s", w.c_str(), area.c_str(), area_type.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_USER", "%s\\Users\\%s", w.c_str(), area.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_UPDATE", "%s\\Update", w.c_str());
  SetEnvFormatted("ZK_ENVAR_DIR_TEMP", "%s\\Temp", w.c_str());
  return LoadAppConfig();
}

bool ReadAreaConfig(const char* path, AreaConfig* config) {
  std::string text;
  if (path == nullptr || !platform::ReadWholeFile(path, &text)) return false;
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
  if (root == nullptr) return false;
  *config = AreaConfig{};
  const char* id = root->Attribute("areaid");
  if (id == nullptr) id = root->Attribute("area");
  if (id != nullptr) config->areaId = std::atoi(id);
  if (const char* type = root->Attribute("areatypeid")) config->areaTypeId = std::atoi(type);
  if (const char* name = root->Attribute("areaname"); name != nullptr && name[0] != 0) config->areaName = name;
  if (const char* type_name = root->Attribute("areatypename"); type_name != nullptr && type_name[0] != 0) {
    config->areaTypeName = type_name;
  }
  return true;
}

int LoadAppConfig() {
  char path[MAX_PATH] = {};
  engine::GetAreaDirPath("AppConfig.xml", path, sizeof path);
  AreaConfig config;
  if (!ReadAreaConfig(path, &config)) {
    MessageBoxA(0, "应用程序配置加载异常!", "警告", MB_ICONERROR);
    ExitProcess(static_cast<UINT>(kExitOtherLobby));
  }
  SetEnvFormatted("ZK_ENVAR_AREAID", "%ld", static_cast<long>(config.areaId));
  SetEnvFormatted("ZK_ENVAR_AREATYPEID", "%ld", static_cast<long>(config.areaTypeId));
  SetEnvFormatted("ZK_ENVAR_AREANAME", "%s", config.areaName.c_str());
  return 1;
}

BOOL SetEnvFormatted(const char* name, const char* format, ...) {
  char value[kValueLimit + 1] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(value, sizeof value, format, args);
  va_end(args);
  return SetEnvironmentVariableA(name, value);
}

BOOL SetEnvInt(const char* name, int32_t value) { return SetEnvFormatted(name, "%d", value); }

int32_t GetEnvInt(const char* name, int32_t default_value) {
  const std::optional<std::string> value = platform::env::Get(name != nullptr ? name : "");
  return value ? std::atoi(value->c_str()) : default_value;
}

std::string GetEnvText(const char* name, const char* default_text) {
  std::optional<std::string> value = platform::env::Get(name != nullptr ? name : "");
  if (!value) return default_text != nullptr ? default_text : "";
  if (value->size() > 32766) value->resize(32766);
  return *value;
}

std::string DefaultLobbyTitle() {
  std::string title = "游戏大厅";
  engine::ReadSettingsFile([&title](engine::IniFile& ini) {
    const char* value = ini.GetValue("Lobby", "DefaultTitle", nullptr);
    if (value != nullptr && value[0] != 0) title = value;
  });
  return title;
}

bool StartTransportLibrary() {
  char path[MAX_PATH] = {};
  if (!engine::GetBinaryDirPath("Network.dll", path, sizeof path)) return false;
  TransportLibrary library;
  library.module = LoadLibraryA(path);
  if (library.module == 0) return false;
  library.startup = reinterpret_cast<void (*)()>(GetProcAddress(library.module, "QTPStartup"));
  library.cleanup = reinterpret_cast<void (*)()>(GetProcAddress(library.module, "QTPCleanup"));
  library.factory = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(library.module, "QTPInterface"));
  if (library.startup == nullptr || library.cleanup == nullptr) {
    FreeLibrary(library.module);
    return false;
  }
  g_transport = library;
  g_transport.startup();
  return true;
}

void StopTransportLibrary() {
  if (g_transport.module == 0) return;
  g_transport.cleanup();
  FreeLibrary(g_transport.module);
  g_transport = TransportLibrary{};
}

QTPInterfaceFn LobbyTransportFactory() { return g_transport.factory; }

int RunLobby(HINSTANCE instance, int) {
  InstallCrashHandler("_crash", 0);
  if (!CheckSingleInstance(instance)) {
    MessageBoxA(0, "已有游戏大厅在运行！", "提示", MB_ICONWARNING | MB_SYSTEMMODAL);
    if (HWND other = FindWindowA(kLobbyWindowClass, nullptr)) {
      if (IsIconic(other) || !IsWindowVisible(other)) ShowWindow(other, SW_RESTORE);
      SetForegroundWindow(other);
    }
    return kExitOtherLobby;
  }
  if (!SetupEnvironmentDirs(instance)) {
    MessageBoxA(0, "初始化客户端环境失败.", "错误", MB_ICONERROR | MB_SYSTEMMODAL);
    return kExitNoEnvironment;
  }
  LobbyWinApp win_app;
  win_app.m_hInstance = instance;
  win_app.InitInstance();

  for (const char* list : {"Theme\\Mics\\TipBackground.xml", "Theme\\Mics\\TipDefaultFace.xml",
                           "Splash\\SplashScreen.xml"}) {
    char path[MAX_PATH] = {};
    if (engine::GetAreaDirPath(list, path, sizeof path)) QrLib::SkinImageManager::Instance().LoadXml(path);
  }

  if (!StartTransportLibrary()) {
    OutputDebugStringA("Lobby: the transport library Bin\\Network.dll cannot be loaded.");
    QrLib::SkinImageManager::Instance().Clear();
    return kExitNoTransport;
  }

  engine::EngineStartInfo info;
  info.Clear();
  info.flags = engine::EngineStartInfo::kNoLogFile;
  const HRESULT ole = OleInitialize(nullptr);
  InstallScrollBarHooks();
  QrLib::QrShandowCtrl::Initialize(instance);

  int exit_code = kExitNormal;
  {
    LobbyApp app(instance);
    if (app.Initialize(instance, &info, nullptr)) {
      app.CloseSplash();
      app.Run(0);
    } else {
      OutputDebugStringA("Lobby: the engine could not be started.");
      exit_code = kExitEngineFailed;
    }
    app.Release(nullptr);
    StopTransportLibrary();
    QrLib::SkinImageManager::Instance().Clear();
    RemoveScrollBarHooks();
    if (ole == S_OK) OleUninitialize();
  }
  return exit_code;
}

}  // namespace lobby
