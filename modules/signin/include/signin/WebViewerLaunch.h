// Starting the browser program WebViewer for a page of the login flow: its
// settings go into the child's environment block, built entry by entry (a
// value can never add or replace another variable), and the program is
// started by its absolute path in the work folder, with no search and no
// shell. The viewer answers with WM_COPYDATA messages whose word parameter
// is kWebViewerOwnerId.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/owned.h"
#include "platform/wintypes.h"

namespace signin {

// The owner id the viewer hands back in its answers.
inline constexpr int32_t kWebViewerOwnerId = 3524;
// At most this many characters of the block (the closing NUL not counted).
inline constexpr size_t kEnvironmentLimit = 32766;

// The entries ("NAME=value") of an environment block, in order.
struct EnvironmentText {
  std::vector<std::string> entries;
  // The entries, each followed by the separator (for logs and tests).
  std::string Joined(std::string_view separator) const;
};

// Every entry of this process's environment, in the platform's order, as
// it is; with a prefix only the entries beginning with it (case ignored).
EnvironmentText BuildEnvironmentText(std::string_view prefix);
// Appends name=value; false (nothing added) for an empty name, a name
// holding '=' or a control character, or a value holding a control
// character. An empty value is allowed.
bool AppendEnvironmentVariable(EnvironmentText& text, std::string_view name, std::string_view value);
// The variable's value (at most 32766 characters), or the fallback when it
// is unset or empty.
std::string GetEnvironmentText(std::string_view name, std::string_view fallback);
// The platform block: each entry closed by a NUL, then a second NUL, within
// kEnvironmentLimit characters; entries that no longer fit are left out
// whole, from the end.
std::vector<char> EnvironmentBlock(const EnvironmentText& text);

// What one viewer shows.
struct WebViewerPage {
  std::string title;
  std::string url;
  int width = 0;
  int height = 0;
  bool showWindow = true;
  bool noScroll = false;
};

// The caller's environment followed by the twelve ZK_ENVAR_WEBVIEWER_*
// variables of the page; a title or address that is refused leaves its
// variables out (and is logged).
EnvironmentText WebViewerEnvironment(HWND owner, const WebViewerPage& page);


// A started viewer: its process handle and id.
struct WebViewerProcess {
  platform::OwnedHandle handle;
  DWORD pid = 0;
  bool Running() const;
};

// The program: "WebViewer.exe" in the folder of ZK_ENVAR_DIR_WORK, which
// must be absolute; empty (and logged) otherwise.
std::string WebViewerProgramPath();

// Starts the viewer for the page with its owner window; false when the work
// folder is unset or the start failed. Nothing waits for it.
bool StartWebViewer(HWND owner, const WebViewerPage& page, WebViewerProcess* started);

}  // namespace signin
