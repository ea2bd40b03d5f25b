// The notifications of the framework's windows and the control events the
// game forwards: the title-bar buttons, the blog buttons, the chat panel's
// send button and enter, the start and change-seat buttons and the blog
// editor's events.
#include <cstring>
#include <string_view>

#include "chess/controls/blog_edit.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/popup_placement.h"
#include "platform/user/winuser.h"

namespace chess::framework {

namespace {

constexpr uint32_t kClick = 544;
constexpr uint32_t kEditEnter = 531;

enum class Button {
  kNone,
  kRestore,
  kMaximize,
  kMinimize,
  kClose,
  kTitleBarBlog,
  kGameAreaBlog,
  kSend,
  kStartGame,
  kChangeSeat,
};

Button ButtonOf(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    Button button;
  } kButtons[] = {
      {"KW_TITLE_BAR_BTN_RESTORE", Button::kRestore},
      {"KW_TITLE_BAR_BTN_MAXIMIZE", Button::kMaximize},
      {"KW_TITLE_BAR_BTN_MINIMIZE", Button::kMinimize},
      {"KW_TITLE_BAR_BTN_CLOSE", Button::kClose},
      {"KW_TITLE_BAR_BTN_BLOG_EDIT", Button::kTitleBarBlog},
      {"KW_GAME_AREA_BTN_BLOG_EDIT", Button::kGameAreaBlog},
      {"KW_CHAT_PANEL_BTN_SEND", Button::kSend},
      {"KW_BTN_START_GAME", Button::kStartGame},
      {"KW_BTN_CHANGE_SEAT", Button::kChangeSeat},
  };
  for (const auto& row : kButtons)
    if (row.name == name) return row.button;
  return Button::kNone;
}

// The record's name up to its zero, within its field.
std::string_view NameOf(const ControlNotifyRecord& record) {
  return std::string_view(record.name, strnlen(record.name, sizeof record.name));
}

}  // namespace

int uiGameFramework::OnFrameworkNotify(MainViewWindow* source, const ControlNotifyRecord& record) {
  const std::string name(NameOf(record));
  if (gameArea_ != nullptr && gameArea_->OnFrameworkControlEvent(record.code, record.a, record.b, name.c_str()) != 0)
    return 1;
  switch (record.code) {
    case kClick:
      switch (ButtonOf(name)) {
        case Button::kRestore: return SetMaximized(FALSE);
        case Button::kMaximize: return SetMaximized(TRUE);
        case Button::kMinimize: return MinimizeShellWindow();
        case Button::kClose:
          // The frame window's button closes the client; a pop-up's hides it.
          if (source == nullptr || source == frame_.get()) return CloseShellWindow();
          ShowWindow(source->GetWindowHandle(), SW_HIDE);
          return 1;
        case Button::kTitleBarBlog: return OnBlogButton(kBlogByTitleBar);
        case Button::kGameAreaBlog: return OnBlogButton(kBlogByGameArea);
        case Button::kSend: SendChatInput(); return 1;
        case Button::kStartGame: return SendPlayerReady();
        case Button::kChangeSeat:
          ShowByName("KW_BTN_CHANGE_SEAT", 0);
          return ReqSignUp();
        case Button::kNone: break;
      }
      break;
    case kEditEnter:
      SendChatInput();
      return 1;
    case controls::kNotifyComposerChoice:
      return PlaceBlogWindow();
    case controls::kNotifyComposerDone:
      return CloseBlogEdit();
    default:
      break;
  }
  // The face panels, the friend buttons, the menu's commands, the match clock.
  return OnPlayerControlNotify(source, name.c_str(), record.code, record.a, record.b);
}

int uiGameFramework::OnControlEvent(uint32_t code, uint32_t, uint32_t, uint32_t, uint32_t, const char* name) {
  if (code != kClick || name == nullptr) return 0;
  switch (ButtonOf(name)) {
    case Button::kRestore: return SetMaximized(FALSE);
    case Button::kMaximize: return SetMaximized(TRUE);
    case Button::kMinimize: return MinimizeShellWindow();
    case Button::kClose: return CloseShellWindow();
    case Button::kTitleBarBlog: return OnBlogButton(kBlogByTitleBar);
    case Button::kGameAreaBlog: return OnBlogButton(kBlogByGameArea);
    case Button::kSend: SendChatInput(); return 1;
    default: return 0;
  }
}

// --- title bar ---

int uiGameFramework::SetMaximized(BOOL maximized) {
  ShowByName("KW_TITLE_BAR_BTN_RESTORE", maximized ? 1 : 0);
  ShowByName("KW_TITLE_BAR_BTN_MAXIMIZE", maximized ? 0 : 1);
  const bool wanted = maximized != FALSE;
  if (wanted == maximized_) return 1;
  const HWND window = OwnWindow();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int32_t work_width = work.right - work.left, work_height = work.bottom - work.top;
  maximized_ = wanted;
  if (wanted) {
    GetWindowRect(window, &normalRect_);
    int32_t width = 0, height = 0;
    if (gameArea_ != nullptr) gameArea_->GetMaximizedSize(&width, &height);
    if (width <= 0 || height <= 0) width = work_width, height = work_height;
    MoveWindow(window, work.left + (work_width - width) / 2, work.top + (work_height - height) / 2, width, height,
               TRUE);
  } else {
    const int32_t width = normalRect_.right - normalRect_.left, height = normalRect_.bottom - normalRect_.top;
    MoveWindow(window, work.left + (work_width - width) / 2, work.top + (work_height - height) / 2, width, height,
               TRUE);
  }
  return 1;
}

}  // namespace chess::framework
