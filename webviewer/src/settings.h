// The viewer's settings: ZK_ENVAR_WEBVIEWER_* variables of its environment,
// set by the starting program or by the command-line options.
#pragma once

#include "platform/wintypes.h"

#include <string>

namespace webviewer {

inline constexpr char kEnvOwnerHwnd[] = "ZK_ENVAR_WEBVIEWER_OWNER_HWND";
inline constexpr char kEnvOwnerSsid[] = "ZK_ENVAR_WEBVIEWER_OWNER_SSID";
inline constexpr char kEnvAppName[] = "ZK_ENVAR_WEBVIEWER_APPNAME";
inline constexpr char kEnvTitle[] = "ZK_ENVAR_WEBVIEWER_TITLE";
inline constexpr char kEnvUrl[] = "ZK_ENVAR_WEBVIEWER_URL";
inline constexpr char kEnvWindowCx[] = "ZK_ENVAR_WEBVIEWER_WINDOW_CX";
inline constexpr char kEnvWindowCy[] = "ZK_ENVAR_WEBVIEWER_WINDOW_CY";
inline constexpr char kEnvWindowTop[] = "ZK_ENVAR_WEBVIEWER_WINDOW_TOP";
inline constexpr char kEnvWindowTopmost[] = "ZK_ENVAR_WEBVIEWER_WINDOW_TOPMOST";
inline constexpr char kEnvScrollNo[] = "ZK_ENVAR_WEBVIEWER_SCROLL_NO";
inline constexpr char kEnvSetting[] = "ZK_ENVAR_WEBVIEWER_SETTING";
inline constexpr char kEnvContext[] = "ZK_ENVAR_WEBVIEWER_CONTEXT";
inline constexpr char kEnvSkin[] = "ZK_ENVAR_WEBVIEWER_SKIN";

inline constexpr LONG kMinimumWidth = 320;
inline constexpr LONG kMinimumHeight = 240;
// Room for a value read from the environment, the terminator excluded.
inline constexpr DWORD kEnvValueChars = 8191;
// Texts kept of the shorter settings.
inline constexpr size_t kTextChars = 259;

enum class ZOrder { None, Top, Topmost };

struct WebViewerSettings {
  HWND ownerWindow = 0;
  DWORD ownerSsid = 0;
  ZOrder zOrder = ZOrder::None;
  bool scrollOff = false;
  LONG width = 0;
  LONG height = 0;
  bool autoSize = false;
  std::string appName;
  std::string title;
  std::string url;
  std::string setting;
  std::string context;
};

// A variable's value, at most 8191 characters; "" when absent or empty.
std::string ReadEnvironment(const char* name);
// Reads every variable; `defaultAppName` stands in for an absent
// application name. Width and height below the minimum are raised to it;
// auto-size is on when either was not given.
WebViewerSettings ReadSettings(const std::string& defaultAppName);
// Whether the recolouring of the caption parts is asked for.
bool SkinRecolourRequested();

}  // namespace webviewer
