// Replaying a recorded scene into the dirty area of the canvas, presenting
// that area to the window and saving the canvas as an image file.
#include "engine/surface/canvas_dc.h"

#include "engine/base/utility.h"
#include "engine/font/xfont.h"
#include "engine/image/image_codecs.h"
#include "engine/pool/object_pools.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

namespace engine {
namespace {

int32_t RectWidth(const RECT& r) { return r.right - r.left; }
int32_t RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace

void CanvasDC::ReplayImage(const SceneCommand& command, const int32_t* words, const RECT& clip) {
  const SceneImageSource& image = images_.At(command.index);
  const Bitmap* source = GetTextureBitmap(image.texture);
  if (source == nullptr) return;
  const int32_t x = words[0], y = words[1], width = words[3], height = words[4];
  const uint32_t tint = static_cast<uint32_t>(words[2]);
  const uint32_t opacity = image.opacity;
  Bitmap& target = *bitmap_;
  RECT drawn;
  if (width != 0 && height != 0) {
    RECT area = RectFromSize(x, y, width, height);
    if (!RectIntersect(&drawn, &area, &clip)) return;
    switch (command.blendMode) {
      case kBlendAlpha:
        target.TileAlphaBlit(x, y, width, height, *source, image.x, image.y, image.width, image.height, opacity, &drawn);
        break;
      case kBlendAdd:
        target.TileAddBlit(x, y, width, height, *source, image.x, image.y, image.width, image.height, opacity, &drawn);
        break;
      case kBlendSubtract:
        target.TileSubBlit(x, y, width, height, *source, image.x, image.y, image.width, image.height, opacity, &drawn);
        break;
      case kBlendGrey:
        target.TileGreyBlit(x, y, width, height, *source, image.x, image.y, image.width, image.height, opacity, &drawn);
        break;
      case kBlendPremultiplied:
        target.TilePremultipliedCopy(x, y, width, height, *source, image.x, image.y, image.width, image.height,
                                     opacity, &drawn);
        break;
    }
    return;
  }
  RECT area = RectFromSize(x, y, image.width, image.height);
  if (!RectIntersect(&drawn, &area, &clip)) return;
  const int32_t sx = image.x + (x < clip.left ? clip.left - x : 0);
  const int32_t sy = image.y + (y < clip.top ? clip.top - y : 0);
  const int32_t dx = drawn.left, dy = drawn.top, w = RectWidth(drawn), h = RectHeight(drawn);
  if (tint != 0) {
    switch (command.blendMode) {
      case kBlendAlpha: target.TintBlit(dx, dy, *source, sx, sy, w, h, tint); break;
      case kBlendAdd: target.AddTintBlit(dx, dy, *source, sx, sy, w, h, tint); break;
      case kBlendSubtract: target.SubTintBlit(dx, dy, *source, sx, sy, w, h, tint); break;
      case kBlendGrey: target.GreyTintBlit(dx, dy, *source, sx, sy, w, h, tint); break;
      default: break;  // a tinted image has no premultiplied form
    }
    return;
  }
  switch (command.blendMode) {
    case kBlendAlpha:
      if (opacity == 255) target.PlainAlphaBlit(dx, dy, *source, sx, sy, w, h);
      else if (opacity != 0) target.AlphaBlit(dx, dy, *source, sx, sy, w, h, opacity);
      break;
    case kBlendAdd: target.AddBlit(dx, dy, *source, sx, sy, w, h, opacity); break;
    case kBlendSubtract: target.SubBlit(dx, dy, *source, sx, sy, w, h, opacity); break;
    case kBlendGrey: target.GreyBlit(dx, dy, *source, sx, sy, w, h, opacity); break;
    case kBlendPremultiplied: target.PremultipliedCopy(dx, dy, *source, sx, sy, w, h, opacity); break;
  }
}

void CanvasDC::ReplayText(const SceneCommand& command, const int32_t* words, const RECT& clip) {
  const SceneTextItem& item = texts_.At(command.index);
  RECT area{words[0], words[1], words[3], words[4]};
  RECT drawn;
  if (!RectIntersect(&drawn, &area, &clip)) return;
  XFont* font = GetXFont(item.font);
  if (font == nullptr || command.blendMode == kBlendPremultiplied) return;
  const char* text = &textBytes_.At(item.offset);
  int32_t old_wrap = font->SetWrapWidth(item.wrapWidth);
  uint32_t old_color = font->SetColor(static_cast<uint32_t>(words[2]));
  uint32_t old_back = font->SetBackColor(static_cast<uint32_t>(words[5]));
  Bitmap* target = bitmap_.get();
  switch (command.blendMode) {
    case kBlendAlpha: font->DrawText(target, words[0], words[1], item.flags, text, drawn); break;
    case kBlendAdd: font->DrawTextAdd(target, words[0], words[1], item.flags, text, drawn); break;
    case kBlendSubtract: font->DrawTextSub(target, words[0], words[1], item.flags, text, drawn); break;
    case kBlendGrey: font->DrawTextGrey(target, words[0], words[1], item.flags, text, drawn); break;
  }
  font->SetWrapWidth(old_wrap);
  font->SetColor(old_color);
  font->SetBackColor(old_back);
}

BOOL CanvasDC::RenderScene() {
  if (presentState_ == kPresentFrozen) {
    presentRect_ = RECT{};
    return TRUE;
  }
  if (clearColor_ != 0) {
    presentRect_ = canvasRect_;
    if (Bitmap* target = bitmap()) target->Clear(clearColor_);
    clearColor_ = 0;
  }
  ReplayInto(presentRect_);
  return TRUE;
}

void CanvasDC::ReplayInto(const RECT& dirty) {
  if (RectIsEmpty(&dirty) || bitmap() == nullptr) return;
  try {
    for (uint32_t i = 0; i < commands_.count(); ++i) {
      const SceneCommand& command = commands_.At(i);
      RECT clip = dirty;
      if (!RectIsEmpty(&command.clip) && !RectIntersect(&clip, &dirty, &command.clip)) continue;
      int32_t words[6];
      for (int t = 0; t < 2; ++t)
        for (int w = 0; w < 3; ++w) words[t * 3 + w] = params_.At(command.firstParam + t).words[w];
      switch (command.kind) {
        case kSceneImage: ReplayImage(command, words, clip); break;
        case kSceneText: ReplayText(command, words, clip); break;
        case kSceneRect: {
          RECT area = RectFromSize(words[0], words[1], words[3], words[4]);
          RECT filled;
          uint32_t outline = static_cast<uint32_t>(words[2]), fill = static_cast<uint32_t>(words[5]);
          if ((fill >> 24) != 0 && RectIntersect(&filled, &area, &clip))
            bitmap_->BlendRect(filled.left, filled.top, RectWidth(filled), RectHeight(filled), fill);
          if ((outline >> 24) != 0)
            DrawRectClipped(bitmap_.get(), words[0], words[1], words[0] + words[3] - 1, words[1] + words[4] - 1,
                            outline, clip);
          break;
        }
        case kSceneLine:
          if ((static_cast<uint32_t>(words[2]) >> 24) != 0)
            DrawLineClipped(bitmap_.get(), words[0], words[1], words[3], words[4], static_cast<uint32_t>(words[2]),
                            clip);
          break;
        default: break;
      }
    }
  } catch (const utilx::memory::memory_exception&) {
    // A damaged list ends the replay; what was drawn stays.
  }
}

BOOL CanvasDC::Present(HWND window) {
  generation_.BeforePresent(*this);
  if (presentRect_.left != presentRect_.right && presentRect_.top != presentRect_.bottom) {
    const RECT area = presentRect_;
    presentRect_ = RECT{};
    if (memoryDC_ != 0 && presentCallback_ != nullptr) {
      presentCallback_(presentCallbackData_, window, memoryDC_, Width(), Height());
    } else if (Bitmap* shown = bitmap()) {
      if (const platform::user::WindowDC dc(window); dc) {
        int32_t w = RectWidth(area), h = RectHeight(area);
        shown->DrawToDC(dc.get(), area.left, area.top, w, h, area.left, area.top, w, h);
      }
    }
  }
  if (presentState_ == kPresentOneMore) presentState_ = kPresentFrozen;
  return TRUE;
}

BOOL CanvasDC::SaveImage(const char* path, uint32_t type) const {
  const bool none_yet = !bitmap_ && memoryDC_ == 0 && !bitmapFailed_;  // zeros, as when made
  if ((!bitmap_ && !none_yet) || path == nullptr || Width() <= 0 || Height() <= 0) return FALSE;
  bool saved = false;
  try {
    Bitmap copy(Width(), Height(), 0u);
    if (bitmap_) copy.Blit(0, 0, *bitmap_, 0, 0, Width(), Height());
    switch (type & 0xFF) {
      case kImageBmp: saved = copy.SaveBmp(path); break;
      case kImagePng: saved = copy.SavePng(path); break;
      case kImageJpg: saved = copy.SaveJpg(path); break;
      case kImageTga: saved = copy.SaveTga(path); break;
      default: saved = copy.SaveQmx(path, true); break;
    }
  } catch (const std::exception&) {
    saved = false;
  }
  return saved ? TRUE : FALSE;
}

}  // namespace engine
