/*
 * Runs the lobby's top bar: title, logo, advert strip, toolbar, message counter and window
 * buttons. OnCreate builds the children and ends with OnSize, which lays them out and saves the
 * maximised state that OnCreate reads at the next start. The counter is tied to a toolbar button,
 * so PlaceIndicator runs after each layout and each new count. The labels paint text and outline
 * into their own canvas, and the buttons recolour them as their look changes.
 */
#include "lobby/TitleBar.h"

#include "attach.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/resource/resource_manager.h"
#include "platform/gdi/owned.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace lobby {

// The GDI font every outline label draws with, made with the first label
// and deleted with the last.
class SharedLabelFont {
 public:
  SharedLabelFont() {
    LOGFONTA font{};
    font.lfHeight = 14;
    font.lfWeight = 400;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 16;
    // The structure starts zeroed, so copying one byte less than its size keeps the name
    // terminated.
    std::strncpy(font.lfFaceName, "宋体", sizeof font.lfFaceName - 1);
    font_.Reset(CreateFontIndirectA(&font));
  }
  HFONT get() const { return static_cast<HFONT>(font_.get()); }

  static std::shared_ptr<SharedLabelFont> Acquire() {
    // The weak pointer does not keep the font alive; the labels do. Once the last label is gone,
    // lock() gives null and the next label makes a new font.
    static std::weak_ptr<SharedLabelFont> shared;
    std::shared_ptr<SharedLabelFont> font = shared.lock();
    if (!font) {
      font = std::make_shared<SharedLabelFont>();
      shared = font;
    }
    return font;
  }

 private:
  platform::gdi::OwnedObject font_;
};

namespace {

using detail::AttachNew;
using detail::AttachStyle;

constexpr UINT kLabelFormat = DT_SINGLELINE | DT_VCENTER;
// The eight neighbours at a distance of one pixel; drawing the text at each forms the outline.
constexpr POINT kOutlineOffsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Alpha is dropped and the byte order turned, as GDI keeps red lowest: 0xFF9C5402 becomes
// 0x0002549C.
COLORREF GdiColour(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

bool UserConfig(char* path, size_t size) { return engine::GetUserDirPath("Config.ini", path, size) != 0; }

}  // namespace

// --- outlined label ---

OutlineLabel::OutlineLabel() : font_(SharedLabelFont::Acquire()) {}

OutlineLabel::~OutlineLabel() = default;

void OutlineLabel::SetColours(uint32_t text_colour, uint32_t outline_colour) {
  textColour_ = text_colour;
  outlineColour_ = outline_colour;
  Redraw();
}

void OutlineLabel::SetText(const char* text) {
  // Null counts as empty and longer text is cut. strncpy adds no terminator when the text fills
  // the buffer, hence the next line.
  std::strncpy(text_, text != nullptr ? text : "", kTextSize - 1);
  text_[kTextSize - 1] = 0;
  Redraw();
}

void OutlineLabel::OnSize(int32_t width, int32_t height) {
  uiPaintCtrl::OnSize(width, height);
  Redraw();
}

void OutlineLabel::Redraw() {
  HDC dc = GetCanvasDC();
  // Without a canvas nothing is drawn, but text and colours are already stored and appear at the
  // next redraw, such as the one from OnSize.
  if (dc == 0) return;
  ClearCanvas(kTransparent, 255);
  if (text_[0] != 0) {
    platform::gdi::ScopedSelect font(dc, font_->get());
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    SetTextColor(dc, GdiColour(outlineColour_));
    for (const POINT& offset : kOutlineOffsets) {
      // The text starts at (1, 1), so an offset of -1 still falls inside the canvas.
      RECT at{1 + offset.x, 1 + offset.y, width + offset.x, height + offset.y};
      DrawTextA(dc, text_, -1, &at, kLabelFormat);
    }
    // Drawn last so that the text covers the middle of the outline copies.
    SetTextColor(dc, GdiColour(textColour_));
    RECT at{1, 1, width, height};
    DrawTextA(dc, text_, -1, &at, kLabelFormat);
  }
  // Runs for empty text as well, so a previous caption disappears.
  UpdateCanvas(kTransparent, 255);
}

// --- title button ---

BOOL TitleButton::OnCreate(int32_t width, int32_t height) {
  if (!uiButton::OnCreate(width, height)) return FALSE;
  caption_ = AttachNew<OutlineLabel>(this, 0, 0, [&](OutlineLabel& label) {
    return label.Create("按钮标题", width, height, nullptr, 0) != FALSE;
  });
  if (caption_ == nullptr) return FALSE;
  // The caption only displays; disabling it leaves the mouse to the button.
  caption_->Enable(FALSE);
  return TRUE;
}

void TitleButton::SetState(int32_t look, BOOL redraw) {
  // The look may be set before OnCreate has made the caption.
  if (caption_ != nullptr) {
    switch (look) {
      case engine::kButtonLookNormal:
      case engine::kButtonLookDisabled: caption_->SetColours(0xFFFFFFFFu, 0xFF010101u); break;
      case engine::kButtonLookHover: caption_->SetColours(0xFFFFFFFFu, 0xFF9C5402u); break;
      // Pressed swaps the text and outline colours of the hover look.
      case engine::kButtonLookPressed: caption_->SetColours(0xFF9C5402u, 0xFFFFFFFFu); break;
      default: break;
    }
  }
  uiButton::SetState(look, redraw);
}

// --- message indicator ---

BOOL MessageIndicator::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  auto picture = [&](const char* animation) {
    return AttachNew<engine::GUI>(this, 0, 0, [&](engine::GUI& element) {
      return element.CreateWithAnimation("动画", animation, 0, 0, nullptr, 0) != FALSE;
    });
  };
  messageIcon_ = picture("ToolBar.Message");
  // Each picture is made only if the one before it succeeded, so testing number_ covers all three.
  numberBack_ = messageIcon_ != nullptr ? picture("ToolBar.NumberBack") : nullptr;
  number_ = numberBack_ != nullptr ? picture("ToolBar.Number") : nullptr;
  if (number_ == nullptr) return FALSE;
  for (engine::GUI* element : {messageIcon_, numberBack_, number_}) element->Enable(FALSE);
  // Hidden, yet still needed: OnSize centres the number's background on it.
  messageIcon_->Show(FALSE);
  messageIcon_->SetFrame(1, TRUE, TRUE);
  return TRUE;
}

void MessageIndicator::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (number_ == nullptr) return;
  messageIcon_->SetPosition(0, 0);
  numberBack_->CenterOn(messageIcon_, 0, 0);
  number_->CenterOn(numberBack_, 0, 0);
}

void MessageIndicator::SetMessageCount(int32_t count) {
  count_ = count;
  // Counts above the limit show the last frame, while count_ keeps the real number.
  if (number_ != nullptr) number_->SetFrame(std::min(std::max(count, 0), kMaxShownCount), TRUE, TRUE);
  Show(count != 0);
}

// --- title bar ---

BOOL TitleBar::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  topBack_ = AttachStyle(this, "标题栏顶部", "Default.TitleBarTopBack");
  bodyBack_ = AttachStyle(this, "标题栏顶部", "Default.TitleBarBodyBack");
  titleLabel_ = AttachNew<OutlineLabel>(this, 15, 0, [](OutlineLabel& label) {
    return label.Create("标题栏信息", 400, 27, nullptr, 0) != FALSE;
  });
  logo_ = AttachNew<engine::GUI>(this, 0, 0, [](engine::GUI& element) {
    return element.Create("标题栏LOGO", 0, 0, nullptr, 0) != FALSE;
  });
  topAd_ = AttachNew<AdStripElement>(this, 0, 0, [](AdStripElement& strip) {
    return strip.Create("顶部广告条", 250, 60, nullptr, 0) != FALSE;
  });
  if (topBack_ == nullptr || bodyBack_ == nullptr || titleLabel_ == nullptr || logo_ == nullptr || topAd_ == nullptr)
    return FALSE;
  titleLabel_->SetColours(kTitleColour, kTitleOutline);
  topAd_->Show(FALSE);

  char texture[MAX_PATH] = {};
  char script[MAX_PATH] = {};
  // The area's logo is loaded only when both picture and script paths are available.
  if (engine::GetAreaDirPath("LOGO\\LOGO_LobbyTopAd.png", texture, sizeof texture) &&
      engine::GetAreaDirPath("LOGO\\LOGO_LobbyTopAd.xml", script, sizeof script)) {
    engine::LoadResource(engine::kResourceTexture, "LOGO_LobbyTopAd", texture, 0);
    engine::LoadResource(engine::kResourceAnimation, "LOGO_LobbyTopAd", script, 0);
  }
  // Tests the resource itself, not the load above. Without it the logo keeps its size of zero.
  if (engine::ResourceExists(engine::kResourceAnimation, "LOGO_LobbyTopAd")) {
    logo_->SetAnimation("LOGO_LobbyTopAd", 0, 0, TRUE);
    logo_->SizeToLook(FALSE);
  }

  auto button = [&](const char* name, const char* style) {
    return AttachNew<TitleButton>(this, 0, 0, [&](TitleButton& made) { return made.Create(name, style, this) != FALSE; });
  };
  minimise_ = button("最小化", "Interface.BtnMinimize");
  maximise_ = button("最大化", "Interface.BtnMaximize");
  restore_ = button("恢复", "Interface.BtnRestore");
  close_ = button("关闭", "Interface.BtnClose");
  if (minimise_ == nullptr || maximise_ == nullptr || restore_ == nullptr || close_ == nullptr) return FALSE;

  char config[MAX_PATH] = {};
  // At this point indicator_ is still null, so a resize caused by maximising takes the short path
  // in OnSize and does not save the state.
  if (UserConfig(config, sizeof config) && GetPrivateProfileIntA("DISPLAY", "SCREEN", 0, config) != 0)
    MaximizeShellWindow();

  // A toolbar without its button file refuses to be attached; the bar goes on.
  auto toolbar = std::make_unique<Toolbar>();
  if (!toolbar->Create("工具条", 0, Toolbar::kHeight, nullptr, 0)) return FALSE;
  // toolbar_ may remain null after this, so every later use tests it.
  if (auto* added = engine::AdoptChild(this, std::move(toolbar), [](Toolbar&) { return true; })) toolbar_ = added;
  indicator_ = AttachNew<MessageIndicator>(this, 0, 0, [](MessageIndicator& made) {
    return made.Create("IM消息提示", 0, 0, nullptr, 0) != FALSE;
  });
  if (indicator_ == nullptr) return FALSE;
  indicator_->Show(TRUE);
  // These children take no input, so presses on them are left to the bar, which drags the window.
  for (engine::GUI* child : {static_cast<engine::GUI*>(topBack_), static_cast<engine::GUI*>(bodyBack_),
                             static_cast<engine::GUI*>(titleLabel_), logo_, static_cast<engine::GUI*>(topAd_),
                             static_cast<engine::GUI*>(indicator_)})
    child->Enable(FALSE);
  // Lays everything out now, since earlier size messages skipped the layout.
  OnSize(GetWidth(), GetHeight());
  return TRUE;
}

bool TitleBar::Maximised() const { return IsZoomed(GetShellWindow()) != 0; }

void TitleBar::OnSize(int32_t width, int32_t height) {
  // indicator_ is the last child made, so both being set means the layout can use all children
  // except the optional toolbar.
  if (close_ == nullptr || indicator_ == nullptr) {
    uiStyleCtrl::OnSize(width, height);
    return;
  }
  topBack_->SetSize(width, topBack_->GetHeight());
  bodyBack_->SetSize(width, bodyBack_->GetHeight());
  bodyBack_->SetPosition(0, topBack_->GetHeight());

  const bool maximised = Maximised();
  // Placed from the right edge inwards. At width 1000 with buttons 30 wide, close is at 963,
  // maximise and restore share 933, and minimise is at 903.
  int32_t x = width - close_->GetWidth() - 7;
  close_->SetPosition(x, 3);
  x -= maximise_->GetWidth();
  maximise_->SetPosition(x, 3);
  restore_->SetPosition(x, 3);
  maximise_->Show(!maximised);
  restore_->Show(maximised);
  minimise_->SetPosition(x - minimise_->GetWidth(), 3);

  const int32_t top = topBack_->GetHeight();
  const int32_t logo_height = logo_->IsVisible() ? logo_->GetHeight() : 0;
  // Centred in the area below the top strip: height 120, strip 30 and logo 60 give (120 - 60 - 30)
  // / 2 + 30 = 45.
  logo_->SetPosition(1, (height - logo_height - top) / 2 + top);
  const int32_t toolbar_height = toolbar_ != nullptr && toolbar_->IsVisible() ? toolbar_->GetHeight() : 0;
  // The advert and toolbar share this row, which is centred by the toolbar's height; a hidden
  // toolbar counts as 0.
  const int32_t row = (height - toolbar_height - top) / 2 + top;
  topAd_->SetPosition(logo_->GetRight(), row);
  topAd_->SetSize(250, 60);

  if (toolbar_ != nullptr) {
    const int32_t available = width - topAd_->GetRight() - 10;
    // The width on offer is set before the content width is read, and only when it differs, which
    // avoids needless work.
    if (available != toolbar_->availableWidth()) toolbar_->SetAvailableWidth(available);
    toolbar_->SetSize(toolbar_->GetContentWidth(), toolbar_->GetHeight());
    // Right-aligned with a margin of 10 pixels.
    toolbar_->SetPosition(width - (toolbar_->IsVisible() ? toolbar_->GetWidth() : 0) - 10, row);
    toolbar_->RefreshTooltips();
  }
  // Needs the toolbar in its final place, because the counter is centred on one of its buttons.
  PlaceIndicator();
  uiStyleCtrl::OnSize(width, height);

  char config[MAX_PATH] = {};
  if (UserConfig(config, sizeof config)) WritePrivateProfileStringA("DISPLAY", "SCREEN", maximised ? "1" : "0", config);
}

void TitleBar::PlaceIndicator() {
  engine::uiButton* contacts = toolbar_ != nullptr ? toolbar_->FindButton(kContactsCommand) : nullptr;
  // Without a visible contacts button the counter has nothing to sit on and is hidden, whatever
  // the count.
  if (contacts == nullptr || !contacts->IsVisible()) {
    indicator_->Show(FALSE);
    return;
  }
  indicator_->CenterOn(contacts, 12, -43);
  indicator_->Show(indicator_->count() != 0);
}

// Needs a successful OnCreate, as the label is not tested.
void TitleBar::SetTitle(const char* text) { titleLabel_->SetText(text); }

void TitleBar::ShowTopAd(BOOL show, const char* address) {
  topAd_->Show(show);
  // The address is used only when showing; hiding the strip does not read it.
  if (show) topAd_->Navigate(address);
}

void TitleBar::SetMessageCount(int32_t count) {
  // This call shows the counter by its number alone, so PlaceIndicator must follow to hide it when
  // its button is missing.
  indicator_->SetMessageCount(count);
  PlaceIndicator();
}

engine::uiButton* TitleBar::FindToolbarButton(int32_t command) {
  return toolbar_ != nullptr ? toolbar_->FindButton(command) : nullptr;
}

void TitleBar::SetToolbarButtonFlag(int32_t command, int32_t value) {
  if (toolbar_ != nullptr) toolbar_->SetButtonFlag(command, value);
}

void TitleBar::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiStyleCtrl::OnLButton(local_x, local_y, state);
  // A maximised window is not dragged; a double click switches between maximised and restored.
  if (state == engine::kButtonDown && !Maximised()) {
    DragShellWindow();
  } else if (state == engine::kButtonDoubleClick) {
    if (Maximised()) RestoreShellWindow();
    else MaximizeShellWindow();
  }
}

LRESULT TitleBar::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // These clicks end here with 0 and do not reach the base class. Close is posted, so the handler
  // returns before the window begins to close.
  if (code == engine::kNotifyButtonClick) {
    if (sender == minimise_) return MinimizeShellWindow(), 0;
    if (sender == maximise_) return MaximizeShellWindow(), 0;
    if (sender == restore_) return RestoreShellWindow(), 0;
    if (sender == close_) return PostMessageA(GetShellWindow(), WM_CLOSE, 0, 0), 0;
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

}  // namespace lobby
