#include "web_viewer_app.h"

#include "json_setting.h"
#include "page_origin.h"

#include "engine/bitmap/shift_hls.h"
#include "engine/controls/button.h"
#include "engine/controls/font_measure.h"
#include "engine/base/utility.h"
#include "engine/controls/text_ctrl.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"

#include "platform/display/layered.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <cstdint>
#include <memory>


namespace webviewer {

namespace {

constexpr char kIndexPath[] = "Skins\\Interface\\Index.xml";
constexpr char kPackPath[] = "Skins\\Interface.skin";

// Caption parts recoloured from their templates.
struct Recolour {
  const char* target;
  const char* templ;
};
constexpr Recolour kRecolours[] = {{"Interface.Parts", "Templet.Parts"}, {"Interface.Parts1", "Templet.Parts1"}};

std::string Cut(const char* text, size_t chars) {
  if (!text) return std::string();
  const std::string_view view(text);
  return std::string(view.substr(0, platform::SafeCutLength(view, chars)));
}

std::string FullPath(const char* path) {
  char out[MAX_PATH] = {};
  engine::MakeEnginePath(path, out, sizeof out);
  return out;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string LoadProgramString(UINT id) {
  char text[260] = {};
  const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

// ---- events ---------------------------------------------------------------

void WebViewerEvents::OnNavigateComplete2(TLN::IWebShell*, const char* url) {
  view_->GateExternal(url);
  view_->FitToPage();
}

void WebViewerEvents::OnDocumentComplete(TLN::IWebShell*, const char*) { view_->FitToPage(); }

void WebViewerEvents::OnTitleChange(TLN::IWebShell*, const char* title) { view_->OnPageTitle(title); }

int WebViewerEvents::OnShowContextMenu(TLN::IWebShell*, DWORD, POINT*) { return 1; }

// ---- view -----------------------------------------------------------------

WebViewerView::WebViewerView() : events_(this) {}

WebViewerView::~WebViewerView() {
  if (shell_) {
    shell_->Release();
    shell_ = nullptr;
  }
  if (browserHost_ && IsWindow(browserHost_)) DestroyWindow(browserHost_);
  if (titleFont_) engine::ReleaseXFont(titleFont_);
}

BOOL WebViewerView::OnCreate(int32_t, int32_t) {
  titleFont_ = engine::CreateXFont("宋体", 12, 2, 0);
  if (!titleFont_) return 0;

  auto text = [this](const char* name) -> engine::uiTextCtrl* {
    engine::uiTextCtrl* element = engine::AdoptChild(
        this, std::make_unique<engine::uiTextCtrl>(),
        [&](engine::uiTextCtrl& e) { return e.Create(name, 0, 0, nullptr, 0) != FALSE; });
    if (element == nullptr) return nullptr;
    element->Enable(FALSE);
    element->SetFont(titleFont_);
    element->SetTextColor(0xFFFFFFFFu);
    return element;
  };
  titleText_ = text("标题栏文本");
  if (!titleText_) return 0;
  titleText_->SetAutoSize(FALSE);
  titleText_->SetSingleLine(1);
  statusText_ = text("状态文本");
  if (!statusText_) return 0;
  statusText_->Show(FALSE);

  auto button = [this](const char* name, const char* look) -> engine::uiButton* {
    return engine::AdoptChild(this, std::make_unique<engine::uiButton>(),
                              [&](engine::uiButton& e) { return e.Create(name, look, nullptr, 0) != FALSE; });
  };
  if (!(closeButton_ = button("关闭按钮", "Interface.BtnClose"))) return 0;
  if (!(restoreButton_ = button("恢复按钮", "Interface.BtnRestore"))) return 0;
  if (!(maximizeButton_ = button("最大化按钮", "Interface.BtnMaximize"))) return 0;
  if (!(minimizeButton_ = button("最小化按钮", "Interface.BtnMinimize"))) return 0;

  const HWND window = GetShellWindow();
  external_.SetWindow(window);
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = engine::WebShellWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = engine::kWebShellWndClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  browserHost_ = CreateWindowExA(0, engine::kWebShellWndClass, engine::kWebShellWndClass, WS_CHILD | WS_VISIBLE, 0, 0,
                                 100, 100, window, 0, GetModuleHandleA(nullptr), nullptr);

  if (CreateWebShell(&shell_) != 0 || !shell_) {
    shell_ = nullptr;
    return 1;
  }
  shell_->SetHandler(TLN::kHandlerExternal, nullptr);
  if (shell_->Create(browserHost_, &events_) != 0) {
    shell_->Release();
    shell_ = nullptr;
    return 1;
  }
  shell_->SetHostFlags(kHostFlagsPlain);
  return 1;
}

void WebViewerView::OnSize(int32_t width, int32_t height) {
  const HWND window = GetShellWindow();
  if (window) SetWindowRgn(window, CreateRoundRectRgn(0, 0, width + 1, height + 1, 3, 3), TRUE);

  int32_t x = width - kBorder;
  auto place = [&x](engine::GUI* button) {
    if (!button || !button->IsVisible()) return;
    x -= button->GetWidth();
    button->SetPosition(x, 0);
  };
  place(closeButton_);
  const bool zoomed = window && IsZoomed(window);
  if (restoreButton_) restoreButton_->Show(zoomed ? TRUE : FALSE);
  if (maximizeButton_) maximizeButton_->Show(zoomed ? FALSE : TRUE);
  place(zoomed ? restoreButton_ : maximizeButton_);
  place(minimizeButton_);
  if (titleText_) {
    titleText_->SetPosition(10, 7);
    titleText_->SetSize(x - 20, engine::GetXFontHeight(titleFont_));
  }
  const int32_t pageWidth = width - 2 * kBorder;
  const int32_t pageHeight = height - kCaptionHeight - kBorder;
  if (browserHost_) {
    SetWindowPos(browserHost_, 0, GetScreenX() + kBorder, GetScreenY() + kCaptionHeight, pageWidth, pageHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (shell_) shell_->Move(0, 0, pageWidth, pageHeight);
  GUI::OnSize(width, height);
}

void WebViewerView::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void WebViewerView::OnLButton(int32_t, int32_t local_y, int32_t state) {
  if (state == engine::kButtonDown && local_y < kCaptionHeight) {
    DragShellWindow();
  } else if (state == engine::kButtonDoubleClick) {
    const HWND window = GetShellWindow();
    if (window && IsZoomed(window)) {
      RestoreShellWindow();
    } else {
      MaximizeShellWindow();
    }
  }
}

LRESULT WebViewerView::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == closeButton_) {
    CloseShellWindow();
  } else if (sender == restoreButton_) {
    RestoreShellWindow();
  } else if (sender == maximizeButton_) {
    MaximizeShellWindow();
  } else if (sender == minimizeButton_) {
    MinimizeShellWindow();
  }
  return 0;
}

LRESULT WebViewerView::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = GetShellWindow();
  LRESULT result = 0;
  if (resizeGrip_.FilterMessage(window, message, wparam, lparam, &result)) return 0;
  if (message == WM_GETMINMAXINFO && !IsZoomed(window)) {
    return engine::FillMinMaxToWorkArea(window, reinterpret_cast<MINMAXINFO*>(lparam), kMinimumWidth,
                                        kMinimumHeight);
  }
  return GUI::WindowProc(message, wparam, lparam);
}

BOOL WebViewerView::TranslateBrowserKey(MSG* msg) {
  if (!msg || !shell_ || !browserHost_) return 0;
  if (msg->hwnd != browserHost_ && !IsChild(browserHost_, msg->hwnd)) return 0;
  return shell_->TranslateAccelerator(msg) == 0 ? 1 : 0;
}

BOOL WebViewerView::SetOwner(HWND window, DWORD ssid) {
  if (window != 0 && !IsWindow(window)) return 0;
  ownerWindow_ = window;
  ownerSsid_ = ssid;
  external_.SetOwner(window, ssid);
  return 1;
}

int WebViewerView::ApplyJsonSetting(const std::string& word, const std::string& context) {
  return webviewer::ApplyJsonSetting(word, context);
}

BOOL WebViewerView::OpenPage(const char* title, const char* address, BOOL new_window, BOOL scroll_off) {
  title_ = Cut(title, kTextChars);
  if (titleText_) {
    if (!title_.empty()) {
      titleText_->SetText(title_.c_str(), 0);
    } else {
      char text[MAX_PATH] = {};
      GetWindowTextA(GetShellWindow(), text, sizeof text);
      titleText_->SetText(text, 0);
    }
  }
  if (!shell_) return 0;
  shell_->SetHostFlags(scroll_off ? kHostFlagsNoScroll : kHostFlagsPlain);
  if (!address || !*address) return 0;
  pageAddress_ = Cut(address, kTextChars);
  return shell_->Navigate2(pageAddress_.c_str(), new_window ? 1 : 0, nullptr, nullptr, nullptr, 0) == 0 ? 1 : 0;
}

void WebViewerView::FitToPage() {
  if (!autoSize_ || !shell_) return;
  int left = 0, top = 0, width = 0, height = 0;
  if (shell_->GetScrollInfo(&left, &top, &width, &height) != 0) return;
  int32_t w = static_cast<int32_t>(static_cast<uint32_t>(width) + 10u);
  int32_t h = static_cast<int32_t>(static_cast<uint32_t>(height) + 30u);
  if (w < kMinimumWidth) w = kMinimumWidth;
  if (h < kMinimumHeight) h = kMinimumHeight;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  SetWindowPos(GetShellWindow(), 0, (screenWidth - w) / 2, (screenHeight - h) / 2, w, h,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void WebViewerView::OnPageTitle(const char* title) {
  if (title_.empty() && titleText_) titleText_->SetText(title, 0);
}

void WebViewerView::GateExternal(const char* url) {
  const bool allowed = shell_ && url && MayUseExternal(pageAddress_, url);
  if (!shell_ || allowed == externalGiven_) return;
  shell_->SetHandler(TLN::kHandlerExternal, allowed ? static_cast<IUnknown*>(&external_) : nullptr);
  externalGiven_ = allowed;
}

const char* WebViewerView::TitleText() const { return titleText_ ? titleText_->GetText() : ""; }

// ---- frame ----------------------------------------------------------------

void WebViewerFrame::PreCreateWindow(engine::ShellCreateParams* params) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  params->largeIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconLarge));
  params->smallIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconSmall));
}

BOOL WebViewerFrame::OnLoadResources(engine::GuiShell*) {
  LoadStringA(GetModuleHandleA(nullptr), kStringClassName, className_, sizeof className_);
  return 1;
}

BOOL WebViewerFrame::OnInitialize(engine::GuiShell* shell) {
  WebViewerView* view = engine::AdoptChild(shell, std::make_unique<WebViewerView>(), [](WebViewerView& e) {
    return e.CreateWithAnimation("窗口视图", "Interface.StyleView4", 800, 600, nullptr, 0) != FALSE;
  });
  if (view == nullptr) return 0;
  view->SetShellRole(engine::kRoleCallback);
  view_ = view;
  // Nothing of the viewer's tree polls: an idle viewer sleeps until input
  // or a change.
  shell->SetSleepWhenIdle(TRUE);
  return 1;
}

BOOL WebViewerFrame::ShowOnStart(engine::GuiShell*) { return 1; }

BOOL WebViewerFrame::OnClose(engine::GuiShell*) { return 1; }

// ---- application ----------------------------------------------------------

WebViewerApp::~WebViewerApp() = default;

BOOL WebViewerApp::LoadSkin() {
  const std::string index = FullPath(kIndexPath);
  const std::string pack = FullPath(kPackPath);
  const char* password = engine::PackPassword();
  if (!FileExists(pack)) engine::BuildResourcePack(pack.c_str(), password, index.c_str());
  if (!engine::LoadSkinIndex(pack.c_str(), index.c_str(), password, "global")) return 0;
  if (!engine::BuildResources(0, 0)) {
    engine::WriteLog(1, "Can't build global resources!");
    return 0;
  }
  engine::DetachPack(pack.c_str(), FALSE);
  if (SkinRecolourRequested()) {
    for (const Recolour& r : kRecolours) {
      engine::Bitmap* target = engine::GetTextureResourceBitmap(r.target);
      const engine::Bitmap* templ = engine::GetTextureResourceBitmap(r.templ);
      if (target && templ) engine::ShiftBitmapHls(target, templ, 0, 123, 85, 21);
    }
  }
  return 1;
}

BOOL WebViewerApp::InitGlobalResources() {
  if (!LoadSkin()) return 0;
  std::string appName = LoadProgramString(kStringAppName);
  if (appName.empty()) appName = "WebViewer";
  const WebViewerSettings s = ReadSettings(appName);
  if (!frame_.Create(s.appName.c_str(), s.width, s.height, 0x1E1, 0, 0)) return 0;
  if (!frame_.Start(0, 0, 30, 0, 0)) return 0;
  const HWND window = frame_.GetWindow();
  SetMainWindow(window);
  if (s.zOrder == ZOrder::Topmost) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else if (s.zOrder == ZOrder::Top) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (WebViewerView* view = frame_.View()) {
    view->SetOwner(s.ownerWindow, s.ownerSsid);
    view->ApplyJsonSetting(s.setting, s.context);
    view->SetAutoSize(s.autoSize);
    view->OpenPage(s.title.c_str(), s.url.c_str(), FALSE, s.scrollOff ? TRUE : FALSE);
  }
  return 1;
}

BOOL WebViewerApp::PreTranslateMessage(MSG* msg) {
  if (!frame_.GetWindow()) return BaseApp::PreTranslateMessage(msg);
  WebViewerView* view = frame_.View();
  return view ? view->TranslateBrowserKey(msg) : 0;
}

void WebViewerApp::OnRelease() { frame_.Destroy(); }

}  // namespace webviewer
