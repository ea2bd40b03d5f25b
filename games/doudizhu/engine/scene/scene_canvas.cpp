/*
 * Records a scene as a list of commands and replays it into a back buffer, limited by a dirty
 * rectangle. Begin empties the list, the Add methods append to it, Flush draws it and Present
 * copies the dirty part to a DC and marks the canvas as up to date. Flush keeps the list, so a
 * scene can be drawn again until the next Begin. Image items, fonts and Flash hosts are held by
 * bare pointer and must outlive the last Flush that uses them.
 */
#include "doudizhu/engine/scene/scene_canvas.h"

#include "doudizhu/engine/flash/flash_host.h"
#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/pack/file_data.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/surface/dib_section.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

namespace doudizhu::engine {
namespace {

constexpr uint16_t kNoParam = SceneCanvas::kMaxCommands;
constexpr int kShotNumbers = 1000;

// An all-zero RECT is empty by this test, which lets it stand for "no clip" and "nothing dirty" in
// the code below.
bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The intersection; false when the rectangles do not meet.
bool Intersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Right and bottom edges are exclusive, so 0..10 and 10..20 do not meet. In that case *out keeps
  // its old value.
  if (IsEmpty(r)) return false;
  *out = r;
  return true;
}

// The first shot number no "shot???.<extension>" file of the engine's
// folder uses; -1 when all are taken.
int FirstFreeShotNumber(const char* extension) {
  char pattern[32];
  std::snprintf(pattern, sizeof pattern, "shot???.%s", extension);
  std::set<int> taken;
  for (const char* name = FindEngineFiles(pattern); name != nullptr; name = FindEngineFiles(nullptr)) {
    const char* digits = std::strlen(name) >= 7 ? name + 4 : "";
    // The pattern's question marks also match letters, so a name counts only with three digits
    // after its first four characters: "shot042.bmp" takes 42, "shotabc.bmp" takes nothing.
    if (std::strspn(digits, "0123456789") >= 3) taken.insert((digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0'));
  }
  // Gaps are filled first: with 0, 1 and 3 taken, the result is 2.
  for (int number = 0; number < kShotNumbers; ++number)
    if (taken.count(number) == 0) return number;
  return -1;
}

}  // namespace

// Null comes back only when the allocation fails. Without a window, or when no DC can be made, the
// canvas still works on a plain surface, but Flash commands are then skipped by Flush.
std::unique_ptr<SceneCanvas> SceneCanvas::Create(HWND window) {
  std::unique_ptr<SceneCanvas> canvas(new (std::nothrow) SceneCanvas());
  if (!canvas || window == 0) return canvas;
  canvas->dc_.Reset(CreateCompatibleDC(platform::user::WindowDC(window).get()));
  if (canvas->dc_) {
    HDC dc = canvas->dc_.get();
    SetMapMode(dc, MM_TEXT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, 0);
    SetBkMode(dc, TRANSPARENT);
  }
  return canvas;
}

SceneCanvas::~SceneCanvas() {
  // The surface over the DIB's bits goes first, then the DIB, then the DC.
  back_buffer_.reset();
  // GDI does not delete a bitmap that is still selected into a DC, so the DC's first bitmap goes
  // back in before the DIB is dropped.
  if (dc_ && replaced_bitmap_ != 0) SelectObject(dc_.get(), replaced_bitmap_);
  dib_.Reset();
}

bool SceneCanvas::Resize(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return false;
  // An unchanged size leaves the dirty rectangle alone; a real change marks the whole canvas
  // dirty.
  if (back_buffer_ && canvas_rect_.right == w && canvas_rect_.bottom == h) return true;
  if (!AllocBackBuffer(w, h)) return false;
  canvas_rect_ = dirty_rect_ = RECT{0, 0, w, h};
  return true;
}

bool SceneCanvas::AllocBackBuffer(int32_t w, int32_t h) {
  // The buffer is kept when it is large enough, so it may be larger than the canvas: going from
  // 800x600 to 640x480 allocates nothing. Code that needs the visible size must use canvas_rect_.
  if (back_buffer_ && back_buffer_->width() >= w && back_buffer_->height() >= h) return true;
  back_buffer_.reset();
  if (!dc_) {
    back_buffer_ = Surface::Create(w, h, 0);
    return back_buffer_ != nullptr;
  }
  // Counted in pixels: the width rounded up to a multiple of 4, plus 4 more. A width of 801 gives
  // 808, and 800 gives 804.
  int32_t stride = (w + 3) / 4 * 4 + 4;
  void* bits = nullptr;
  platform::gdi::OwnedObject dib(CreateTopDownDibSection(dc_.get(), stride, h, 32, &bits));
  if (!dib) return false;
  HGDIOBJ replaced = SelectObject(dc_.get(), dib.get());
  // Only the first SelectObject returns the DC's own bitmap; later ones return an earlier DIB,
  // which must not overwrite it.
  if (replaced_bitmap_ == 0) replaced_bitmap_ = replaced;
  // By now the new DIB is selected, so the old one is out of the DC before dib_ lets go of it.
  dib_ = std::move(dib);
  back_buffer_ = Surface::Wrap(w, h, static_cast<uint32_t*>(bits), stride);
  return back_buffer_ != nullptr;
}

// Returns the previous mode, so that a caller can put it back afterwards.
uint8_t SceneCanvas::SetBlendMode(uint8_t mode) { return std::exchange(blend_mode_, mode); }

void SceneCanvas::Invalidate(const RECT* rect) {
  if (rect == nullptr) {
    dirty_rect_ = canvas_rect_;
    return;
  }
  RECT part;
  if (!Intersect(*rect, canvas_rect_, &part)) return;
  if (IsEmpty(dirty_rect_)) {
    dirty_rect_ = part;
  } else {
    // One bounding box holds all damage: 0,0,10,10 joined with 90,90,100,100 becomes 0,0,100,100,
    // and everything between is redrawn too.
    dirty_rect_ = RECT{std::min(dirty_rect_.left, part.left), std::min(dirty_rect_.top, part.top),
                       std::max(dirty_rect_.right, part.right), std::max(dirty_rect_.bottom, part.bottom)};
  }
}

void SceneCanvas::SetClipRect(const RECT* rect) { clip_rect_ = rect != nullptr ? *rect : RECT{}; }

void SceneCanvas::Begin() {
  // Only the clip is reset here; the blend mode and the dirty rectangle carry over into the new
  // scene.
  clip_rect_ = RECT{};
  // Only the texts of the last scene were written since the pool was clear.
  std::memset(text_pool_.data(), 0, static_cast<size_t>(pool_used_));
  command_count_ = param_count_ = text_count_ = 0;
  pool_used_ = 0;
}

// Combines the caller's rectangle with the clip. An empty result together with true means "no
// limit", and false means that both were given and do not meet. The Add methods answer true to
// that false, since a hidden item is not a failure.
bool SceneCanvas::VisibleRect(const RECT* rect, RECT* visible) const {
  *visible = clip_rect_;
  if (rect == nullptr || IsEmpty(*rect)) return true;
  if (IsEmpty(clip_rect_)) {
    *visible = *rect;
    return true;
  }
  return Intersect(clip_rect_, *rect, visible);
}

bool SceneCanvas::AddImage(const RECT* rect, const SceneImageItem* item) {
  if (item == nullptr || item->surface == nullptr || item->sw == 0 || item->sh == 0) return false;
  RECT visible;
  if (!VisibleRect(rect, &visible)) return true;
  if (command_count_ >= kMaxCommands) return false;
  // Blend modes 1 and 2 are stored directly as the command kind that Flush switches on; any other
  // mode records a plain image. The mode is fixed here, so a later SetBlendMode does not affect
  // this command.
  uint16_t kind = blend_mode_ == 1 || blend_mode_ == 2 ? blend_mode_ : static_cast<uint16_t>(kSceneImage);
  commands_[command_count_++] = Command{kind, kNoParam, 0, visible, item, 0};
  return true;
}

bool SceneCanvas::AddText(const RECT* rect, int32_t x, int32_t y, GlyphFont* font, uint32_t colour,
                          const char* text) {
  if (font == nullptr || text == nullptr || text[0] == 0 || colour == 0) return false;
  RECT visible;
  if (!VisibleRect(rect, &visible)) return true;
  // Counts the terminating zero, because Flush passes the pooled text on as a C string.
  size_t length = std::strlen(text) + 1;
  // All limits are checked before anything is written, so a refused text leaves the pool and the
  // lists unchanged.
  if (command_count_ >= kMaxCommands || text_count_ >= kMaxTexts || length > size_t(kPoolSize - pool_used_))
    return false;
  SIZE size = font->MeasureText(text);
  std::memcpy(text_pool_.data() + pool_used_, text, length);
  texts_[text_count_] = Text{font, pool_used_, static_cast<int32_t>(length), RECT{x, y, x + size.cx, y + size.cy},
                             colour};
  pool_used_ += static_cast<int32_t>(length);
  commands_[command_count_++] = Command{kSceneText, kNoParam, 0, visible, nullptr, text_count_++};
  return true;
}

// Shared by all commands with parameters: Flash takes one entry of params_, the others two
// neighbouring ones, which Flush reads as p[0] and p[1]. Room for both is checked before the first
// is stored.
bool SceneCanvas::AddShape(uint16_t kind, const RECT* rect, Param first, Param second, const void* item) {
  RECT visible;
  if (!VisibleRect(rect, &visible)) return true;
  uint16_t needed = kind == kSceneFlash ? 1 : 2;
  if (command_count_ >= kMaxCommands || param_count_ + needed > kMaxParams) return false;
  Command command{kind, param_count_, needed, visible, item, 0};
  params_[param_count_++] = first;
  if (needed == 2) params_[param_count_++] = second;
  commands_[command_count_++] = command;
  return true;
}

bool SceneCanvas::AddFlash(const RECT* rect, int32_t x, int32_t y, FlashHost* host) {
  if (host == nullptr) return false;
  return AddShape(kSceneFlash, rect, Param{x, y, 0}, Param{}, host);
}

bool SceneCanvas::AddFillRect(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  return AddShape(kSceneFillRect, rect, Param{x, y, static_cast<int32_t>(colour)},
                  Param{w, h, static_cast<int32_t>(colour)});
}

bool SceneCanvas::AddRectOutline(const RECT* rect, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  return AddShape(kSceneRectOutline, rect, Param{x, y, static_cast<int32_t>(colour)},
                  Param{w, h, static_cast<int32_t>(colour)});
}

// Unlike the two rectangle commands, the second parameter holds an end point, not a width and
// height.
bool SceneCanvas::AddLine(const RECT* rect, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  return AddShape(kSceneLine, rect, Param{x0, y0, static_cast<int32_t>(colour)},
                  Param{x1, y1, static_cast<int32_t>(colour)});
}

void SceneCanvas::ReplayImage(const Command& command, const RECT& area) {
  const auto& item = *static_cast<const SceneImageItem*>(command.item);
  Surface& target = *back_buffer_;
  // A destination size matters only for the plain kind; add and subtract images are drawn at
  // source size even when dw and dh are set.
  if (command.kind == kSceneImage && item.dw != 0 && item.dh != 0) {
    RECT clip;
    if (Intersect(RECT{item.dx, item.dy, item.dx + item.dw, item.dy + item.dh}, area, &clip))
      target.TileBlit(item.dx, item.dy, item.dw, item.dh, *item.surface, item.opacity, item.sx, item.sy, item.sw,
                      item.sh, &clip);
    return;
  }
  RECT r;
  if (!Intersect(RECT{item.dx, item.dy, item.dx + item.sw, item.dy + item.sh}, area, &r)) return;
  // What the area cuts off at the left or top is skipped in the source as well: with dx 10,
  // area.left 25 and sx 0, copying starts at source column 15.
  int32_t sx = item.sx + std::max<int32_t>(0, area.left - item.dx);
  int32_t sy = item.sy + std::max<int32_t>(0, area.top - item.dy);
  int32_t w = r.right - r.left, h = r.bottom - r.top;
  switch (command.kind) {
    case kSceneImageAdd:
      target.AddBlit(r.left, r.top, *item.surface, sx, sy, w, h, item.opacity);
      break;
    case kSceneImageSubtract:
      target.SubtractBlit(r.left, r.top, *item.surface, sx, sy, w, h, item.opacity);
      break;
    default:
      // Full opacity needs no extra scaling and takes the plain alpha path; zero draws nothing.
      if (item.opacity == 255)
        target.AlphaBlit(r.left, r.top, *item.surface, sx, sy, w, h);
      else if (item.opacity != 0)
        target.OpacityBlit(r.left, r.top, *item.surface, sx, sy, w, h, item.opacity);
      break;
  }
}

void SceneCanvas::Flush() {
  // While locked, a pending clear and the dirty rectangle stay as they are for a later Flush.
  if (locked_ || !back_buffer_) return;
  if (clear_pending_) {
    clear_pending_ = false;
    back_buffer_->Clear(clear_colour_);
    // The clear wiped the whole buffer, so every command has to be replayed, not just those in the
    // old dirty part.
    dirty_rect_ = canvas_rect_;
  }
  if (IsEmpty(dirty_rect_)) return;
  for (uint16_t i = 0; i < command_count_; ++i) {
    const Command& command = commands_[i];
    RECT area = dirty_rect_;
    // An empty visible rectangle means no limit, so such a command keeps the whole dirty rectangle
    // as its area.
    if (!IsEmpty(command.visible) && !Intersect(command.visible, dirty_rect_, &area)) continue;
    const Param* p = command.param_index < kMaxParams ? &params_[command.param_index] : nullptr;
    switch (command.kind) {
      case kSceneImage:
      case kSceneImageAdd:
      case kSceneImageSubtract:
        ReplayImage(command, area);
        break;
      case kSceneText: {
        const Text& text = texts_[command.text_index];
        RECT r;
        if (!Intersect(text.measured, area, &r)) break;
        // Set just before each drawing, because several texts may share one font with different
        // colours.
        text.font->SetColour(text.colour);
        text.font->DrawTextClipped(back_buffer_.get(), text.measured.left, text.measured.top,
                                   text_pool_.data() + text.pool_offset, r);
        break;
      }
      case kSceneFillRect:
        back_buffer_->FillRect(p[0].a, p[0].b, p[1].a, p[1].b, static_cast<uint32_t>(p[0].c));
        break;
      case kSceneRectOutline:
        back_buffer_->DrawRect(p[0].a, p[0].b, p[1].a, p[1].b, static_cast<uint32_t>(p[0].c));
        break;
      case kSceneLine:
        back_buffer_->DrawLine(p[0].a, p[0].b, p[1].a, p[1].b, static_cast<uint32_t>(p[0].c));
        break;
      case kSceneFlash:
        // Flash draws through the DC, whose selected DIB is the memory that back_buffer_ wraps, so
        // it lands among the other commands in order.
        if (command.item != nullptr && dc_)
          static_cast<FlashHost*>(const_cast<void*>(command.item))->DrawTo(dc_.get(), p[0].a, p[0].b, 0, 0, false);
        break;
      default:
        break;
    }
  }
}

// Flush leaves the dirty rectangle set and this call empties it, so Flush has to come first; after
// Present it would find nothing to draw.
void SceneCanvas::Present(HDC dc) {
  if (!IsEmpty(dirty_rect_) && back_buffer_)
    back_buffer_->DrawToDC(dc, dirty_rect_.left, dirty_rect_.top, dirty_rect_.left, dirty_rect_.top,
                           dirty_rect_.right - dirty_rect_.left, dirty_rect_.bottom - dirty_rect_.top);
  dirty_rect_ = RECT{};
}

// The size comes from the source alone: of the destination only the left and top are used, and
// nothing is stretched. The dirty rectangle is neither consulted nor changed.
void SceneCanvas::CopyToDC(HDC dc, const RECT* destination, const RECT* source) {
  if (!back_buffer_) return;
  RECT from = source != nullptr ? *source : canvas_rect_;
  RECT to = destination != nullptr ? *destination : from;
  back_buffer_->DrawToDC(dc, to.left, to.top, from.left, from.top, from.right - from.left, from.bottom - from.top);
}

// A null path picks the lowest free shot number and fails when all 1000 are in use; a given path
// is used as it stands.
bool SceneCanvas::SaveScreenshot(const char* path, int kind) {
  const char* extension = kind == kScreenshotQmx ? "qmx" : "bmp";
  char full[kEnginePathSize];
  if (path == nullptr) {
    int number = FirstFreeShotNumber(extension);
    if (number < 0) return false;
    char name[32];
    std::snprintf(name, sizeof name, "shot%03d.%s", number, extension);
    const char* completed = CompleteEnginePath(name);
    if (completed == nullptr) return false;
    std::snprintf(full, sizeof full, "%s", completed);
    path = full;
  }
  if (!back_buffer_) return false;
  if (kind == kScreenshotQmx) return back_buffer_->SaveQmx(path, true);
  return back_buffer_->SaveBmp(dc_.get(), path, 24);
}

// The item is the caller's storage and is queued by pointer, so each queued image needs its own:
// refilling one before Flush changes the image queued earlier. Zero dw and dh select drawing at
// source size.
void QueueSpriteImage(SceneCanvas* canvas, Surface* texture, SceneImageItem* item, int32_t dx, int32_t dy,
                      int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  if (canvas == nullptr || item == nullptr) return;
  *item = SceneImageItem{texture, sx, sy, sw, sh, dx, dy, 0, 0, 255};
  canvas->AddImage(nullptr, item);
}

}  // namespace doudizhu::engine
