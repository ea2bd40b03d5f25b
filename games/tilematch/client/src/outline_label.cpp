// The outlined label and the font all labels share.
#include "tilematch/client/outline_label.h"

#include <cstring>

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

namespace tilematch::client {

using engine::TypeInfo;

namespace {

// One "宋体" 12 for every label: made with the first, deleted with the last.
struct SharedFont {
  int labels = 0;
  platform::gdi::OwnedObject font;
};

SharedFont& Shared() {
  static SharedFont shared;
  return shared;
}

// 0xAARRGGBB to the device context's 0x00BBGGRR.
COLORREF ToColorRef(uint32_t argb) {
  // Swaps the first and third colour bytes, keeps green in place and drops alpha: 0xFFFFFF80
  // becomes 0x0080FFFF.
  return static_cast<COLORREF>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

}  // namespace

const TypeInfo OutlineLabel::kTypeInfo = {"OutlineLabel", sizeof(OutlineLabel), &engine::uiPaintCtrl::kTypeInfo};
const TypeInfo* OutlineLabel::GetTypeInfo() { return &kTypeInfo; }

OutlineLabel::OutlineLabel() {
  SharedFont& shared = Shared();
  // The count is a plain int, so labels have to be constructed and destroyed on one thread.
  if (shared.labels++ == 0) {
    shared.font.Reset(CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x10, "宋体"));
  }
}

OutlineLabel::~OutlineLabel() {
  SharedFont& shared = Shared();
  if (--shared.labels == 0) shared.font.Reset();
}

BOOL OutlineLabel::OnCreate(int32_t width, int32_t height) {
  if (!uiPaintCtrl::OnCreate(width, height)) return FALSE;
  Redraw();
  return TRUE;
}

void OutlineLabel::OnSize(int32_t width, int32_t height) {
  uiPaintCtrl::OnSize(width, height);
  Redraw();
}

void OutlineLabel::SetText(const char* text, uint32_t format, int32_t x, int32_t y) {
  // The zero fill and the copy of at most size minus one bytes keep text_ terminated; longer text
  // is cut and null becomes empty. The buffer is wiped before the copy, so text must not point
  // into this label's own text_.
  std::memset(text_, 0, sizeof text_);
  if (text != nullptr) std::strncpy(text_, text, sizeof text_ - 1);
  format_ = format;
  offsetX_ = x;
  offsetY_ = y;
  Redraw();
}

void OutlineLabel::SetColors(uint32_t text, uint32_t outline) {
  textColour_ = text;
  outlineColour_ = outline;
  Redraw();
}

// The setters may run before there is a canvas: their values are kept, and OnCreate draws them
// once the base class has succeeded. Empty text still clears the canvas, which wipes the previous
// words.
void OutlineLabel::Redraw() {
  if (canvas() == nullptr) return;
  ClearCanvas();
  const HDC dc = GetCanvasDC();
  if (text_[0] != 0 && dc != 0) {
    platform::gdi::ScopedSelect font(dc, Shared().font.get());
    SetBkMode(dc, TRANSPARENT);
    static constexpr int kAround[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    SetTextColor(dc, ToColorRef(outlineColour_));
    // The outline is the same text drawn eight times, one pixel off in each direction. The face
    // has to come last, or the outline would cover it.
    for (const auto& d : kAround) {
      RECT r = {offsetX_ + d[0], offsetY_ + d[1], GetWidth() + offsetX_ + d[0], GetHeight() + offsetY_ + d[1]};
      DrawTextA(dc, text_, -1, &r, format_);
    }
    SetTextColor(dc, ToColorRef(textColour_));
    RECT r = {offsetX_, offsetY_, GetWidth() + offsetX_, GetHeight() + offsetY_};
    DrawTextA(dc, text_, -1, &r, format_);
  }
  UpdateCanvas(0xFF000000);
  ShowCanvas(255);
}

}  // namespace tilematch::client
