/*
 * Draws a column header as a three-piece button image with an outlined caption on top. The label
 * redraws its whole canvas whenever its size, text or colours change, while the header only
 * records its state and picks the matching frames when it is painted. Labels share one font, which
 * lives as long as at least one label does.
 */
#include "frame/framework/column_header.h"

#include <memory>

#include "engine/animation/animation.h"
#include "engine/gui/adopt_child.h"
#include "engine/surface/surface.h"
#include "frame/core/text_cut.h"
#include "platform/gdi/owned.h"

namespace frame {

namespace {

platform::gdi::OwnedObject g_font;
int32_t g_labels = 0;

// The alpha byte is dropped and the channels change order: 0xFF112233 becomes RGB(0x11, 0x22,
// 0x33), stored as 0x00332211.
COLORREF GdiColor(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

constexpr uint32_t kCanvasKey = 0x010101u;

}  // namespace

OutlineLabel::OutlineLabel() {
  if (g_labels++ == 0) {
    LOGFONTA description{};
    description.lfHeight = 12;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfPitchAndFamily = FF_ROMAN;
    strcpy(description.lfFaceName, "宋体");
    g_font = platform::gdi::OwnedObject(CreateFontIndirectA(&description));
  }
}

OutlineLabel::~OutlineLabel() {
  if (--g_labels == 0) g_font.Reset();
}

HFONT OutlineLabel::SharedFont() { return static_cast<HFONT>(g_font.get()); }
int32_t OutlineLabel::LivingLabels() { return g_labels; }

// The base class goes first because Render reads the new size and the canvas from it.
void OutlineLabel::OnSize(int32_t width, int32_t height) {
  uiPaintCtrl::OnSize(width, height);
  Render();
}

void OutlineLabel::SetText(const char* text, UINT format, int32_t x, int32_t y) {
  text_ = CutText(text, kMaxText);
  format_ = format;
  x_ = x;
  y_ = y;
  Render();
}

void OutlineLabel::SetColors(uint32_t text, uint32_t outline) {
  color_ = text;
  outline_ = outline;
  Render();
}

// Without a canvas DC nothing is drawn, but the setters have already stored their values, so a
// later call draws them. Empty text still clears and updates the canvas, which removes the
// previous caption.
void OutlineLabel::Render() {
  HDC dc = GetCanvasDC();
  if (dc == 0) return;
  ClearCanvas(kCanvasKey, 255);
  if (!text_.empty()) {
    platform::gdi::ScopedSelect font(dc, g_font.get());
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    auto draw = [&](int32_t dx, int32_t dy, uint32_t color) {
      // The rectangle is shifted, not shrunk, so alignment flags in format_ act the same way for
      // each copy.
      RECT r{dx, dy, dx + w, dy + h};
      SetTextColor(dc, GdiColor(color));
      DrawTextA(dc, text_.c_str(), static_cast<int>(text_.size()), &r, format_);
    };
    const POINT around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The eight outline copies must come before the text, which then covers their middle. For text
    // at (8, 1) they lie at x 7 to 9 and y 0 to 2.
    for (const POINT& p : around) draw(x_ + p.x, y_ + p.y, outline_);
    draw(x_, y_, color_);
  }
  UpdateCanvas(kCanvasKey, 255);
}

BOOL ColumnHeader::OnCreate(int32_t width, int32_t height) {
  caption_ = engine::AdoptChild(this, std::make_unique<OutlineLabel>(), [&](OutlineLabel& e) {
    return e.Create("标题栏内容", width, height, this, 0) != FALSE;
  });
  if (!caption_) return FALSE;
  caption_->Enable(FALSE);
  caption_->SetColors(0xFFFFFFFFu, 0xFF010101u);
  caption_->SetText(GetName(), OutlineLabel::kDefaultFormat, 8, 1);
  return TRUE;
}

void ColumnHeader::OnSize(int32_t width, int32_t height) {
  uiButton::OnSize(width, height);
  // The caption is null until OnCreate has made it.
  if (caption_ != nullptr) caption_->SetSize(width, height);
}

void ColumnHeader::SetState(int32_t look, BOOL) {
  // Looks other than hover and pressed, a disabled one included, use the frames of state 0.
  state_ = look == engine::kButtonLookHover ? 1 : look == engine::kButtonLookPressed ? 2 : 0;
  Invalidate(nullptr, FALSE);
}

void ColumnHeader::SetTextColors(uint32_t text, uint32_t outline) {
  if (caption_ != nullptr) caption_->SetColors(text, outline);
}

BOOL ColumnHeader::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  engine::AnimationState* look = GetAnimationState();
  if (look == nullptr || static_cast<int32_t>(look->frames.size()) < kLookFrames) return TRUE;
  engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  const RECT clip{x, y, x + width, y + height};
  auto piece = [&](int32_t index, int32_t at, int32_t w) {
    const engine::AnimationFrameView& f = *look->frames[static_cast<size_t>(index)];
    // When the two ends fill or exceed the width, the middle piece gets a width of 0 or less and
    // is left out.
    if (f.texture == 0 || w <= 0) return;
    const engine::SceneImageSource image{f.texture, f.srcX, f.srcY, f.srcWidth, f.srcHeight, f.alpha};
    surface->DrawImage(&clip, at, y, w, height, 0, 0, &image);
  };
  // Each state owns three frames in the order left, middle, right, so state 2 uses 6, 7 and 8 and
  // kLookFrames must be at least 9. In a header 100 wide with ends of 6, the middle starts at x +
  // 6 and is 88 wide.
  const int32_t first = 3 * state_;
  const int32_t leftWidth = look->frames[static_cast<size_t>(first)]->srcWidth;
  const int32_t rightWidth = look->frames[static_cast<size_t>(first + 2)]->srcWidth;
  piece(first, x, leftWidth);
  piece(first + 2, x + width - rightWidth, rightWidth);
  piece(first + 1, x + leftWidth, width - leftWidth - rightWidth);
  return TRUE;
}

}  // namespace frame
