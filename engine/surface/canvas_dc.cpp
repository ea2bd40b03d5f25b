// The canvas: its Bitmap (plain, or on a DIB section of a memory DC), the
// dirty area, the clip and blend mode, and the recording of commands.
#include "engine/surface/canvas_dc.h"

#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "engine/font/xfont.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Parameter triples are addressed by 16-bit indices.
constexpr uint32_t kMaxParams = 0x10000;

}  // namespace

DibCanvas::~DibCanvas() { DeleteDibAndDC(); }

void DibCanvas::DeleteDibAndDC() {
  // The DC goes first: a bitmap selected into a DC cannot be deleted.
  if (memoryDC_ != 0) DeleteDC(memoryDC_);
  memoryDC_ = 0;
  dibSection_.Reset();
}

// Makes the DC only; SelectNewDib adds the pixels. The old section is deleted here, so a Bitmap
// over its bits must be released before the call, as Setup does. On failure memoryDC_ is 0 and the
// canvas works as a plain one.
bool DibCanvas::CreateForWindow(HWND window) {
  DeleteDibAndDC();
  memoryDC_ = CreateCompatibleDC(platform::user::WindowDC(window).get());
  if (memoryDC_ != 0) {
    SetMapMode(memoryDC_, MM_TEXT);
    SetTextColor(memoryDC_, RGB(255, 255, 255));
    SetBkColor(memoryDC_, RGB(0, 0, 0));
    SetBkMode(memoryDC_, TRANSPARENT);
  }
  return memoryDC_ != 0;
}

uint32_t* DibCanvas::SelectNewDib(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so the first row in memory is the top row of the
  // canvas.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  platform::gdi::OwnedObject dib(CreateDIBSection(memoryDC_, &info, DIB_RGB_COLORS, &bits, 0, 0));
  if (!dib || bits == nullptr) return nullptr;
  // Selecting the new section takes the old one out of the DC. This has to come before the
  // assignment below, as GDI won't delete a bitmap that is still selected.
  SelectObject(memoryDC_, dib.get());
  dibSection_ = std::move(dib);  // the section it replaced in the DC is deleted
  return static_cast<uint32_t*>(bits);
}

CanvasDC::~CanvasDC() {
  // The lists free themselves; the DIB section and DC go with the base, and
  // the Bitmap (which may show the DIB's bits) is released first.
  ReleaseBitmap();
}

void CanvasDC::ReleaseBitmap() { bitmap_.reset(); }

// The Bitmap is released first because SelectNewDib deletes the bits it may show. The section is
// made as wide as the stride, so its rows line up with the Bitmap's. An exception from the Bitmap,
// such as failed memory, becomes a false return.
bool CanvasDC::Reallocate(int32_t width, int32_t height) {
  ReleaseBitmap();
  if (memoryDC_ != 0) {
    uint32_t* bits = SelectNewDib(StrideForWidth(width), height);
    if (bits == nullptr) return false;
    try {
      bitmap_ = std::make_unique<Bitmap>(width, height, bits, StrideForWidth(width));
    } catch (const std::exception&) {
      bitmap_.reset();
    }
  } else {
    try {
      bitmap_ = std::make_unique<Bitmap>(width, height, 0u);
    } catch (const std::exception&) {
      bitmap_.reset();
    }
  }
  return bitmap_ != nullptr;
}

// Replaces the Bitmap if either side is too small, otherwise clears and keeps it. An 800x600 one
// serves 640x480, but 640x700 needs a new one. On a plain canvas a true result for a new size
// means only that the size is allowed; the memory comes with bitmap().
bool CanvasDC::EnsureSize(int32_t width, int32_t height) {
  if (!bitmap_ || bitmap_->GetWidth() < width || bitmap_->GetHeight() < height) {
    if (memoryDC_ == 0) {
      // Made when first needed (bitmap()): zeros, as a cleared one.
      ReleaseBitmap();
      bitmapFailed_ = false;
      return BitmapSizeAllowed(width, height);
    }
    return Reallocate(width, height);
  }
  bitmap_->Clear(0);
  return true;
}

// Remembers a failed allocation, so later calls return null without trying and logging again until
// EnsureSize resets the flag. A canvas with a memory DC is not filled in here.
Bitmap* CanvasDC::bitmap() {
  if (!bitmap_ && !bitmapFailed_ && memoryDC_ == 0 && Width() > 0 && Height() > 0 && !Reallocate(Width(), Height())) {
    bitmapFailed_ = true;
    WriteLog(0, "Graphics: CanvasDC::Resize(%d, %d)", Width(), Height());
  }
  return bitmap_.get();
}

BOOL CanvasDC::Resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return FALSE;
  // The same size keeps the pixels as they are, without a clear. It is tried again when the Bitmap
  // is missing and can't be made later, that is on a DC canvas or after a failed allocation.
  if (width == Width() && height == Height() && (bitmap_ || (memoryDC_ == 0 && !bitmapFailed_))) return TRUE;
  if (!EnsureSize(width, height)) {
    WriteLog(0, "Graphics: CanvasDC::Resize(%d, %d)", width, height);
    return FALSE;
  }
  canvasRect_ = RECT{0, 0, width, height};
  presentRect_ = canvasRect_;
  return TRUE;
}

// A setup whose size field differs from kPresentSetupSize is treated like none: the callback and
// the DC are dropped. Pixels are rebuilt only when the DC changed, and the whole canvas then
// becomes dirty.
BOOL CanvasDC::Setup(HWND window, const PresentSetup* setup) {
  bool had_dc = memoryDC_ != 0;
  bool changed;
  if (setup != nullptr && setup->size == kPresentSetupSize) {
    presentCallback_ = setup->callback;
    presentCallbackData_ = setup->data;
    // The Bitmap may show the old DIB's bits: it goes with them.
    ReleaseBitmap();
    CreateForWindow(window);
    changed = true;
  } else {
    presentCallback_ = nullptr;
    presentCallbackData_ = 0;
    // A plain Bitmap has its own pixels and stays; only one over the DIB's bits has to go before
    // them.
    if (had_dc) ReleaseBitmap();
    DeleteDibAndDC();
    changed = had_dc;
  }
  if (changed && Width() > 0 && Height() > 0 && Reallocate(Width(), Height())) presentRect_ = canvasRect_;
  return TRUE;
}

// Commands refer to the other lists by index, so all of them are emptied together. The blend mode
// and the dirty area carry over from the last scene.
void CanvasDC::BeginScene() {
  clipRect_ = RECT{};
  commands_.Clear();
  params_.Clear();
  images_.Clear();
  texts_.Clear();
  textBytes_.Clear();
}

// Grows the dirty area to one box around the old area and the new part: {0,0,10,10} with
// {20,20,30,30} gives {0,0,30,30}. Null marks the whole canvas. A rectangle outside the canvas
// returns FALSE and changes nothing, though old is still filled.
BOOL CanvasDC::SetInvalidRect(const RECT* rect, RECT* old) {
  if (old != nullptr) *old = presentRect_;
  if (rect == nullptr) {
    presentRect_ = canvasRect_;
    return TRUE;
  }
  RECT inside;
  if (!RectIntersect(&inside, rect, &canvasRect_)) return FALSE;
  RECT joined;
  RectUnion(&joined, &presentRect_, &inside);
  presentRect_ = joined;
  return TRUE;
}

void CanvasDC::SetClipRect(const RECT* rect, RECT* old) {
  if (old != nullptr) *old = clipRect_;
  clipRect_ = rect != nullptr ? *rect : RECT{};
}

uint32_t CanvasDC::SetBlendMode(uint32_t mode) {
  // An unknown mode is refused: the current one stays, and the return value is this constant, not
  // the mode in force.
  if (mode < kBlendAlpha || mode > kBlendPremultiplied) return kBlendPremultiplied;
  uint32_t old = blendMode_ & 0xFF;
  blendMode_ = mode;
  return old;
}

// Clips its own copies of the values, so the caller's numbers stay as given. Asking doesn't create
// a Bitmap that is still to be made.
bool CanvasDC::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (bitmap_) return bitmap_->ClipRect(&x, &y, &width, &height);
  // A Bitmap still to be made will be the canvas's size.
  return memoryDC_ == 0 && !bitmapFailed_ && Width() > 0 && Height() > 0 &&
         ClipToBounds(Width(), Height(), &x, &y, &width, &height);
}

// An empty rectangle on either side means no limit from that side. With both set the result is
// their overlap: {0,0,100,100} and {50,50,200,200} give {50,50,100,100}. False means nothing could
// show, and the Add methods then return TRUE without recording.
bool CanvasDC::CommandClip(const RECT* clip, RECT* out) const {
  *out = clipRect_;
  if (clip == nullptr || RectIsEmpty(clip)) return true;
  if (RectIsEmpty(&clipRect_)) {
    *out = *clip;
    return true;
  }
  return RectIntersect(out, &clipRect_, clip) != 0;
}

// Each command takes two triples, and the index of the first must fit 16 bits. At a count of 65534
// the last pair still fits; at 65536 the scene is full, after 32768 commands. Until the commit,
// count() is still the index of the reserved item, and a failed call leaves nothing recorded.
SceneCommand* CanvasDC::ReserveCommand(SceneParams** params) {
  if (params_.count() + 2 > kMaxParams) return nullptr;
  SceneCommand* command = commands_.Reserve(1);
  *params = command != nullptr ? params_.Reserve(2) : nullptr;
  return *params != nullptr ? command : nullptr;
}

void CanvasDC::CommitCommand() {
  commands_.Commit();
  params_.Commit();
}

BOOL CanvasDC::AddImageCommand(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                               uint32_t reserved, const SceneImageSource* image) {
  if (image == nullptr || image->texture == 0 || image->opacity == 0 || image->x < 0 || image->y < 0 ||
      image->width <= 0 || image->height <= 0)
    return FALSE;
  RECT command_clip;
  if (!CommandClip(clip, &command_clip)) return TRUE;
  // If either side is 0, the image's own size is used for the visibility test. The values are
  // stored as given, so whoever plays the command sees the 0 too.
  bool sized = width != 0 && height != 0;
  if (!IsVisible(x, y, sized ? width : image->width, sized ? height : image->height)) return FALSE;
  SceneParams* params = nullptr;
  SceneCommand* command = ReserveCommand(&params);
  SceneImageSource* source = command != nullptr ? images_.Reserve(1) : nullptr;
  if (source == nullptr) return FALSE;
  // Adding 1 lets a full tint alpha leave the opacity unchanged: 255 with opacity 128 gives 256 *
  // 128 >> 8 = 128. An alpha of 127 with opacity 128 gives 64.
  uint32_t alpha = (((tint >> 24) + 1) * image->opacity) >> 8;
  uint32_t stored_tint = (tint & 0x00FFFFFFu) | (alpha << 24);
  *command = SceneCommand{kSceneImage, 0, static_cast<uint16_t>(params_.count()), 2, blendMode_, command_clip,
                          images_.count()};
  params[0] = SceneParams{{x, y, static_cast<int32_t>(stored_tint)}};
  params[1] = SceneParams{{width, height, static_cast<int32_t>(reserved)}};
  *source = *image;
  CommitCommand();
  images_.Commit();
  return TRUE;
}

BOOL CanvasDC::AddTextCommand(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags,
                              uint32_t color, uint32_t back_color, DWORD font, const char* text, int32_t count) {
  if (color == 0 || text == nullptr || text[0] == 0) return FALSE;
  RECT command_clip;
  if (!CommandClip(clip, &command_clip)) return TRUE;
  XFont* xfont = GetXFont(font);
  if (xfont == nullptr) return FALSE;
  // The wrap width is set on the font only for the measuring and put back at once, so other users
  // of the same font don't see it.
  int32_t old_wrap = xfont->SetWrapWidth(wrap_width);
  SIZE measured{};
  xfont->MeasureText(&measured, flags, text);
  xfont->SetWrapWidth(old_wrap);
  if (!IsVisible(x, y, measured.cx, measured.cy)) return FALSE;

  std::string_view whole(text);
  size_t bytes = whole.size();
  // A positive count is in characters, not bytes, so a double-byte character is not cut in half:
  // one ASCII letter and one double-byte character at count 2 take 3 bytes. Zero or less takes the
  // whole text.
  if (count > 0) {
    bytes = 0;
    for (int32_t taken = 0; taken < count && bytes < whole.size(); ++taken) bytes += GbkCharLength(whole, bytes);
  }
  if (bytes + 1 > UINT32_MAX - textBytes_.count()) return FALSE;
  SceneParams* params = nullptr;
  SceneCommand* command = ReserveCommand(&params);
  SceneTextItem* item = command != nullptr ? texts_.Reserve(1) : nullptr;
  char* stored = item != nullptr ? textBytes_.Reserve(static_cast<uint32_t>(bytes + 1)) : nullptr;
  // One test covers the whole chain, as each reservation is made only if the one before it worked.
  // Nothing is committed yet, so a failure leaves the lists' counts alone.
  if (stored == nullptr) return FALSE;
  std::memcpy(stored, text, bytes);
  stored[bytes] = 0;
  *command = SceneCommand{kSceneText, 0, static_cast<uint16_t>(params_.count()), 2, blendMode_, command_clip,
                          texts_.count()};
  params[0] = SceneParams{{x, y, static_cast<int32_t>(color)}};
  // Holds the right and bottom edges, where image and rectangle commands store width and height: x
  // 10 with a measured width of 50 gives 60.
  params[1] = SceneParams{{x + measured.cx, y + measured.cy, static_cast<int32_t>(back_color)}};
  *item = SceneTextItem{font, textBytes_.count(), static_cast<uint32_t>(bytes + 1), wrap_width, flags};
  CommitCommand();
  texts_.Commit();
  textBytes_.Commit();
  return TRUE;
}

// Makes no visibility test, so a rectangle outside the canvas is recorded too. The last field of
// the command is 0 because no image or text item belongs to it.
BOOL CanvasDC::AddRectCommand(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height,
                              uint32_t outline, uint32_t fill) {
  RECT command_clip;
  if (!CommandClip(clip, &command_clip)) return TRUE;
  SceneParams* params = nullptr;
  SceneCommand* command = ReserveCommand(&params);
  if (command == nullptr) return FALSE;
  *command = SceneCommand{kSceneRect, 0, static_cast<uint16_t>(params_.count()), 2, blendMode_, command_clip, 0};
  params[0] = SceneParams{{x, y, static_cast<int32_t>(outline)}};
  params[1] = SceneParams{{width, height, static_cast<int32_t>(fill)}};
  CommitCommand();
  return TRUE;
}

// Both triples carry an end point and the same colour. As with rectangles, only the clip can keep
// a line out of the scene.
BOOL CanvasDC::AddLineCommand(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
  RECT command_clip;
  if (!CommandClip(clip, &command_clip)) return TRUE;
  SceneParams* params = nullptr;
  SceneCommand* command = ReserveCommand(&params);
  if (command == nullptr) return FALSE;
  *command = SceneCommand{kSceneLine, 0, static_cast<uint16_t>(params_.count()), 2, blendMode_, command_clip, 0};
  params[0] = SceneParams{{x0, y0, static_cast<int32_t>(color)}};
  params[1] = SceneParams{{x1, y1, static_cast<int32_t>(color)}};
  CommitCommand();
  return TRUE;
}

}  // namespace engine
