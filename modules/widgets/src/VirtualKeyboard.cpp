#include "widgets/VirtualKeyboard.h"

#include "widgets/attach.h"
#include "engine/controls/edit_ctrl.h"
#include "platform/kernel/crt.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace widgets {
namespace {

using platform::rand;

// Mode-0 characters of the 68 keys in key order.
constexpr char kKeyChars[] = "~!@#$%^&*()_+|\\`1234567890-=qwertyuiop{}/asdfghjkl:\";'[]zxcvbnm<>?,.";
static_assert(sizeof kKeyChars - 1 == uiVirtualKeyboard::kCharKeys);

constexpr int32_t kKeyWidth = 22;
constexpr int32_t kKeyHeight = 24;
constexpr int32_t kRowStart = 8;
constexpr int32_t kShortRowStart = 77;
constexpr int32_t kKeyStep = 23;
constexpr int32_t kRowStep = 25;
constexpr uint32_t kTransparent = 0xFF000000u;
constexpr char kBackspaceChar = 8;

COLORREF ToColorRef(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace

const engine::EngineTypeInfo uiVirtualButton::kTypeInfo = {"uiVirtualButton", sizeof(uiVirtualButton),
                                                           &engine::uiPaintCtrl::kTypeInfo};
const engine::EngineTypeInfo uiVirtualKeyboard::kTypeInfo = {"uiVirtualKeyboard", sizeof(uiVirtualKeyboard),
                                                             &engine::GUI::kTypeInfo};

const engine::EngineTypeInfo* uiVirtualButton::GetTypeInfo() const { return &kTypeInfo; }

void uiVirtualButton::SetCaption(const char* text) {
  std::snprintf(caption_, sizeof caption_, "%s", text != nullptr ? text : "");
  Redraw();
}

void uiVirtualButton::SetCaptionChar(char character) {
  std::snprintf(caption_, sizeof caption_, "%c", character);
  Redraw();
}

void uiVirtualButton::SetTextColor(uint32_t colour) { SetColours(colour, 0); }

void uiVirtualButton::SetColours(uint32_t text, uint32_t outline) {
  text_ = text;
  outline_ = outline;
  Redraw();
}

void uiVirtualButton::Redraw() {
  HDC dc = GetCanvasDC();
  if (dc == 0) return;
  const RECT area{0, 0, GetWidth(), GetHeight()};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FillRect(dc, &area, black);
  HGDIOBJ old_font = font_ != 0 ? SelectObject(dc, font_) : 0;
  SetBkMode(dc, TRANSPARENT);
  auto draw = [&](int dx, int dy, uint32_t colour) {
    RECT r{area.left + offsetX_ + dx, area.top + offsetY_ + dy, area.right + offsetX_ + dx,
           area.bottom + offsetY_ + dy};
    ::SetTextColor(dc, ToColorRef(colour));
    DrawTextA(dc, caption_, -1, &r, kCaptionFormat);
  };
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) draw(dx, dy, outline_);
  draw(0, 0, text_);
  if (old_font != 0) SelectObject(dc, old_font);
  UpdateCanvas(kTransparent, 255);
}

const engine::EngineTypeInfo* uiVirtualKeyboard::GetTypeInfo() const { return &kTypeInfo; }

char uiVirtualKeyboard::KeyChar(int32_t index, int32_t case_mode) {
  if (index < 0 || index >= kCharKeys) return 0;
  const char c = kKeyChars[index];
  return case_mode != 0 && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

BOOL uiVirtualKeyboard::Create(const char* name, const char* skin, engine::GUI* event_target) {
  return CreateWithAnimation(name, skin, 0, 0, event_target, 0);
}

uiVirtualButton* uiVirtualKeyboard::AddKey(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
  return detail::AttachNew<uiVirtualButton>(
      this, x, y, [&](uiVirtualButton& key) { return key.Create(name, width, height, nullptr, 0); }, font_.get());
}

BOOL uiVirtualKeyboard::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  font_.Reset(CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体"));
  if (!font_) return FALSE;

  int32_t x = kRowStart, y = kRowStart;
  for (int32_t i = 0; i < kCharKeys; ++i) {
    uiVirtualButton* key = AddKey("虚拟按钮", x, y, kKeyWidth, kKeyHeight);
    if (key == nullptr) return FALSE;
    keys_[i] = key;
    const bool digit = i >= kFirstDigitKey && i < kFirstDigitKey + kDigitKeys;
    key->SetTextColor(digit ? kDigitText : kNormalText);
    key->SetCaptionChar(kKeyChars[i]);
    const char c = kKeyChars[i];
    if (c == '\\' || c == '=' || c == '/') {
      x = kRowStart;
      y += kRowStep;
    } else if (c == ']' || c == '.') {
      x = kShortRowStart;
      y += kRowStep;
    } else {
      x += kKeyStep;
    }
  }
  const struct {
    uiVirtualButton** key;
    const char* name;
    const char* caption;
    int32_t x, y, width, height;
  } named[] = {
      {&backspace_, "退格按钮", "退格", 307, 33, 45, 24},
      {&clear_, "清除按钮", "清除", 307, 58, 45, 24},
      {&case_, "大小写切换按钮", "大小写切换", 8, 108, 68, 24},
      {&ok_, "确定按钮", "确定", 0, 0, 0, 0},
  };
  for (const auto& n : named) {
    *n.key = AddKey(n.name, n.x, n.y, n.width, n.height);
    if (*n.key == nullptr) return FALSE;
    (*n.key)->SetTextColor(kNormalText);
    (*n.key)->SetCaption(n.caption);
  }
  ShuffleDigits();
  Show(FALSE);
  return TRUE;
}

void uiVirtualKeyboard::ShuffleDigits() {
  POINT places[kDigitKeys];
  for (int32_t i = 0; i < kDigitKeys; ++i) places[i] = keys_[kFirstDigitKey + i]->GetPosition();
  for (int32_t n = 0; n < kShuffleSwaps; ++n) {
    const int a = rand() % kDigitKeys;
    const int b = rand() % kDigitKeys;
    std::swap(places[a], places[b]);
  }
  for (int32_t i = 0; i < kDigitKeys; ++i) keys_[kFirstDigitKey + i]->SetPosition(places[i].x, places[i].y);
}

int32_t uiVirtualKeyboard::SetTarget(engine::GUI* target) {
  if (target == nullptr && build_ == KeyboardBuild::kLogin) return 0;
  target_ = target;
  return 1;
}

LRESULT uiVirtualKeyboard::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == nullptr || sender->GetParent() != this || !sender->IsKindOf(&uiVirtualButton::kTypeInfo))
    return GUI::OnNotify(sender, code, wparam, lparam);
  auto* key = static_cast<uiVirtualButton*>(sender);
  switch (code) {
    case engine::kNotifyMouseEnter:
      key->SetColours(kHoverText, kHoverOutline);
      break;
    case engine::kNotifyMouseLeave:
      key->SetTextColor(kNormalText);
      break;
    case engine::kNotifyLButton:
      if (wparam == engine::kButtonClick) Type(key);
      break;
    default:
      break;
  }
  return 0;
}

void uiVirtualKeyboard::Type(engine::GUI* key) {
  if (key == ok_) {
    Show(FALSE);
    return;
  }
  if (key == case_) {
    caseMode_ = caseMode_ == 0 ? 1 : 0;
    for (int32_t i = 0; i < kCharKeys; ++i) keys_[i]->SetCaptionChar(KeyChar(i, caseMode_));
    return;
  }
  if (target_ == nullptr || !target_->IsKindOf(&engine::uiEditCtrl::kTypeInfo)) return;
  auto* edit = static_cast<engine::uiEditCtrl*>(target_);
  if (key == backspace_) {
    edit->OnChar(static_cast<UINT>(kBackspaceChar), 0);
  } else if (key == clear_) {
    edit->SetText("", 0, FALSE);
  } else {
    for (int32_t i = 0; i < kCharKeys; ++i)
      if (key == keys_[i]) edit->OnChar(static_cast<unsigned char>(KeyChar(i, caseMode_)), 0);
  }
}

}  // namespace widgets
