// The lobby's start-up before its message loop and its take-down after it:
// the single-instance rule, the work environment (folder variables, area
// identity, the SetupPath registry value), the outside transport library and
// the environment helpers the modules share.
#pragma once

#include "platform/wintypes.h"
#include "outside/transport.h"

#include <cstdint>
#include <string>

namespace lobby {

inline constexpr const char* kFirstInstanceMutex = "Lobby2";
inline constexpr const char* kLobbyWindowClass = "HALCYONWARE_LOBBY";  // also the second mutex

// Exit codes of the lobby program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitOtherLobby = -1;
inline constexpr int kExitNoEnvironment = -2;
inline constexpr int kExitNoTransport = -3;
inline constexpr int kExitEngineFailed = -4;

// The area record of AppConfig.xml.
struct AreaConfig {
  int32_t areaId = 0;
  int32_t areaTypeId = 0;
  std::string areaName;
  std::string areaTypeName;
};

// The folder of the lobby's program file (system path, no trailing '\');
// empty when it cannot be had.
std::string ProgramFolder(HINSTANCE instance);

// 1 when this process may run: BOOT.INI of the work folder says
// [INSIDE] OPEN (no mutex is taken then), or both named mutexes were free
// and are now held for the life of the process. 0 when another lobby runs.
int CheckSingleInstance(HINSTANCE instance);

// The work folder, BOOT.INI's area identifiers, the SetupPath registry
// value, the folder variables, then LoadAppConfig. 0 without a work folder
// or [CONFIG] AREAID.
int SetupEnvironmentDirs(HINSTANCE instance);
// The same for a given work folder.
int SetupWorkEnvironment(const std::string& work_folder);

// The area's AppConfig.xml into ZK_ENVAR_AREAID, ZK_ENVAR_AREATYPEID and
// ZK_ENVAR_AREANAME; 1. A file that does not load ends the process with -1
// after its message box.
int LoadAppConfig();
// The root element's attributes; false when the file does not load or has no
// root element.
bool ReadAreaConfig(const char* path, AreaConfig* config);

// --- environment helpers (values of at most 259 characters) ---
BOOL SetEnvFormatted(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));
BOOL SetEnvInt(const char* name, int32_t value);
int32_t GetEnvInt(const char* name, int32_t default_value);
std::string GetEnvText(const char* name, const char* default_text);

// The window title without ZK_ENVAR_AREANAME: the [Lobby] DefaultTitle
// setting of the work tree's Settings.ini, default "游戏大厅".
std::string DefaultLobbyTitle();

// --- the outside transport library (Bin\Network.dll) ---
// Loads it and calls QTPStartup once; false (nothing kept) when it cannot be
// loaded or lacks QTPStartup or QTPCleanup.
bool StartTransportLibrary();
// QTPCleanup once, then the library is freed.
void StopTransportLibrary();
// The socket factory of the loaded library for the modules and the server
// session; null when none is loaded.
QTPInterfaceFn LobbyTransportFactory();

// The whole start and take-down of the lobby program; its exit code.
int RunLobby(HINSTANCE instance, int show);

}  // namespace lobby
