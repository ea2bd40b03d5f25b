// The framework build 1.0.624.0 over the client engine 2.20.0, whose shell,
// window and application are the engine core's: the engine's names the
// framework sources use, and the build's constants.
#pragma once

#include <cstdint>

#include "engine/app/base_app.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "frame/client_browser/ad_browser.h"

namespace frame::adapter {

using Shell = engine::GuiShell;
using Element = engine::GUI;
using App = engine::BaseApp;

// The start record of the framework window; the core's shell takes the rate
// and the idle sleep of its update thread.
struct FrameLoopConfig {
  uint32_t mode = 0;
  uint32_t clearColor = 0;
  uint32_t framesPerSecond = 30;
  uint32_t sleepMs = 1;
};

// The core's window with the operations the runner uses.
class Window : public engine::BaseWnd {
 public:
  virtual void OnLoadProgress(Shell*, int32_t, int32_t) {}
  HWND Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent) {
    return engine::BaseWnd::Create(title, width, height, flags, parent, 0);
  }
  BOOL Start(const FrameLoopConfig& loop) {
    return engine::BaseWnd::Start(loop.mode, loop.clearColor, loop.framesPerSecond, 0, loop.sleepMs);
  }
  void Stop() { Destroy(); }
};

// The controls the configured panels make.
using Button = engine::uiButton;
using EditCtrl = engine::uiEditCtrl;
using StyleCtrl = engine::uiStyleCtrl;
using TextCtrl = engine::uiTextCtrl;

// Notification codes of the framework's controls (the core's).
inline constexpr uint32_t kClickCode = 544;
inline constexpr uint32_t kEditEnterCode = 530;
// The user list: a click, the two scroll bars and the list's own notice.
inline constexpr uint32_t kListMouseCode = 36;
inline constexpr uint32_t kListScrollHorCode = 560;
inline constexpr uint32_t kListScrollVerCode = 561;
inline constexpr uint32_t kListNotifyCode = 592;
// The framework version logged at the start.
inline constexpr char kFrameworkVersion[] = "1.0.624.0";
// The runner: OLE around the run; the shell's start returns at once (its
// update thread keeps time) and BaseApp::Run is the message loop.
inline constexpr bool kOleAroundRun = true;
inline constexpr bool kMessageLoopAfterStart = true;
// The voice and video frames asked of the SDK: 24-bit (made 32-bit with
// alpha 0xFF) or 32-bit.
inline constexpr bool kVideoFrames24 = true;
// Where the video panel's name text sits when the layout gives no
// "Text.Offset".
inline constexpr char kVideoTextOffset[] = "0,-22";
// The user list: the win-rate column (kind 37) and this build's titles,
// member rows in red, the masking of other players in the hide mode, and
// game hooks 27 and 28 for a row's selection and activation.
inline constexpr bool kUserListOfTheTable = false;
// The game view sees every window message first (hook 13) and is told
// before and after each re-layout (30, 31); the player menu's rose and
// diamond commands send no gift.
inline constexpr bool kGameViewHooksOfTheTable = false;
// Configured edits take their greatest length from "TextLimit" (256).
inline constexpr bool kEditTextLimit = false;
// Chat travels as inner message 1 of the game; 101 and 107 are ignored.
inline constexpr bool kChatOverRoomMessages = false;
// The web views over the web shell: kind 3 is TWBWebControl (a window of
// its own class), kind 8 the chat view WebChatView; else HtmlView and
// RichView over the browser host.
inline constexpr bool kWebShellViews = false;
// The framework panel of the table build.
inline constexpr bool kFramePanelOfTheTable = false;

// The game view takes every framework window message first (game hook 0).
inline constexpr bool kWindowMessageHookFirst = true;
// WM_DESTROY of the framework window stops its timers (the engine has no
// destroy notice of its own).
inline constexpr bool kTimersStopOnDestroy = true;
// The item list "ItemList" is made (builds without room chat).
inline constexpr bool kItemList = false;
// Configured buttons take their enabled state from "Enabled".
inline constexpr bool kButtonEnabledAttribute = true;
// The browser of the advertisement window "AD": the client's own host.
using AdBrowser = client_browser::AdBrowser;

// The game view is told of a media user's camera and video (hook 26) and
// before and after each re-layout (27, 28), without the table's other hooks.
inline constexpr bool kMediaAndRelayoutHooks = true;
// OLE that does not start with S_OK ends the runner with -1.
inline constexpr bool kOleFailureEndsRun = true;

// The chat view's browser: the client's own host in a window of its own.
inline constexpr bool kChatViewInOwnWindow = true;
struct ChatWindowBrowser {
  using Host = client_browser::WEBImplement;
  using Events = client_browser::WEBImplementEvents;
  static Host* New() { return client_browser::NewWebImplement(); }
};

}  // namespace frame::adapter
