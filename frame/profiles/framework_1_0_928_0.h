// The framework build 1.0.928.0 over the client engine 2.9.558: the engine's
// names the framework sources use, and the build's constants.
#pragma once

#include <cstdint>

#include "engine/app/base_app.h"
#include "frame/browser/listed_browser.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/kernel/gui_kernel.h"
#include "engine/shell/base_wnd.h"

namespace frame::adapter {

using Shell = engine::GuiKernel;
using Element = engine::GUI;
using Window = engine::BaseWnd;
using App = engine::BaseApp;
using FrameLoopConfig = engine::FrameLoopConfig;
// The controls the configured panels make.
using Button = engine::uiButton;
using EditCtrl = engine::uiEditCtrl;
using StyleCtrl = engine::uiStyleCtrl;
using TextCtrl = engine::uiTextCtrl;

// Notification codes of the framework's controls.
inline constexpr uint32_t kClickCode = 528;
inline constexpr uint32_t kEditEnterCode = 514;
// The framework version logged at the start.
inline constexpr char kFrameworkVersion[] = "1.0.928.0";
// The runner: OLE around the run; BaseWnd::Start starts the kernel and its
// update thread, then BaseApp::Run is the message loop.
inline constexpr bool kOleAroundRun = true;
// The voice and video frames asked of the SDK: 24-bit (made 32-bit with
// alpha 0xFF) or 32-bit.
inline constexpr bool kVideoFrames24 = true;
// Where the video panel's name text sits when the layout gives no
// "Text.Offset".
inline constexpr char kVideoTextOffset[] = "0,-10";
// The user list: the win-rate column (kind 37) and this build's titles,
// member rows in red, the masking of other players in the hide mode, and
// game hooks 27 and 28 for a row's selection and activation.
inline constexpr bool kUserListOfTheTable = true;
// The game view sees every window message first (hook 13) and is told
// before and after each re-layout (30, 31); the player menu's rose and
// diamond commands send no gift; a configured edit's right button reaches
// the game's control events (hook 3) with the engine's code 85.
inline constexpr bool kGameViewHooksOfTheTable = true;
// Configured edits take their greatest length from "TextLimit" (256).
inline constexpr bool kEditTextLimit = true;
inline constexpr bool kMessageLoopAfterStart = true;
// Chat travels as outer 107 (and popups arrive as 101); the chat box sends
// through SendChatToTarget; UseProps sends 11039 or a plain 11052.
inline constexpr bool kChatOverRoomMessages = true;

// The web views over the web shell: kind 3 is TWBWebControl (a window of
// its own class), kind 8 the chat view WebChatView; else HtmlView and
// RichView over the browser host.
inline constexpr bool kWebShellViews = true;

// The framework panel of the table build: built with the skin flag
// (Config.ini [GAME] "SKIN", default 1: configured looks take "_New"),
// rebuilt by RebuildFramePanel, switched also to the current group, and
// made only once the media window exists.
inline constexpr bool kFramePanelOfTheTable = true;

// The game view takes every framework window message first (game hook 0).
inline constexpr bool kWindowMessageHookFirst = false;
// WM_DESTROY of the framework window stops its timers (the engine has no
// destroy notice of its own).
inline constexpr bool kTimersStopOnDestroy = false;
// The item list "ItemList" is made (builds without room chat).
inline constexpr bool kItemList = true;
// Configured buttons take their enabled state from "Enabled".
inline constexpr bool kButtonEnabledAttribute = false;
// The browser of the advertisement window "AD".
using AdBrowser = frame::ListedBrowser;

// The game view is told of a media user's camera and video (hook 26) and
// before and after each re-layout (27, 28), without the table's other hooks.
inline constexpr bool kMediaAndRelayoutHooks = false;
// OLE that does not start with S_OK ends the runner with -1.
inline constexpr bool kOleFailureEndsRun = false;

// The chat view's browser lives in a window of its own (ChatWindowBrowser
// names it).
inline constexpr bool kChatViewInOwnWindow = false;
using ChatWindowBrowser = void;

}  // namespace frame::adapter
