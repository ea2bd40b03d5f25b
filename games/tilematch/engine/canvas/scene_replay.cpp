// Replaying a recorded scene into the dirty rectangle of the back buffer.
#include "engine/base/utility.h"
#include "platform/user/winuser.h"
#include "tilematch/engine/canvas/canvas_dc.h"

#include <algorithm>

namespace tilematch::engine {

using ::engine::RectIntersect;

void CanvasDC::ReplayImage(const SceneCommand& command, const SceneParam* p, const RECT& area) {
  if (command.item >= images.count()) return;
  const SceneImageItem& item = images.data()[command.item];
  const Bitmap& source = *item.source;
  Bitmap& target = *backBuffer;
  if (p[1].a != 0 && p[1].b != 0) {
    RECT tiles{p[0].a, p[0].b, p[0].a + p[1].a, p[0].b + p[1].b};
    RECT clip;
    if (!RectIntersect(&clip, &tiles, &area)) return;
    target.TileBlit(p[0].a, p[0].b, p[1].a, p[1].b, source, item.opacity, item.x, item.y, item.width, item.height,
                    &clip);
    return;
  }
  RECT d{p[0].a, p[0].b, p[0].a + item.width, p[0].b + item.height};
  RECT r;
  if (!RectIntersect(&r, &d, &area)) return;
  const int32_t sx = item.x + std::max<LONG>(0, area.left - d.left);
  const int32_t sy = item.y + std::max<LONG>(0, area.top - d.top);
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  const uint32_t mixed = p[0].c;
  if (mixed != 0) {
    switch (command.blend) {
      case kBlendNormal: target.TintBlit(r.left, r.top, source, sx, sy, w, h, mixed); break;
      case kBlendAdd: target.AddTintBlit(r.left, r.top, source, sx, sy, w, h, mixed); break;
      case kBlendSubtract: target.SubTintBlit(r.left, r.top, source, sx, sy, w, h, mixed); break;
      default: break;
    }
    return;
  }
  switch (command.blend) {
    case kBlendNormal:
      if (item.opacity == 255)
        target.Blit(r.left, r.top, source, sx, sy, w, h);
      else
        target.AlphaBlit(r.left, r.top, source, sx, sy, w, h, item.opacity);
      break;
    case kBlendAdd: target.AddBlit(r.left, r.top, source, sx, sy, w, h, item.opacity); break;
    case kBlendSubtract: target.SubBlit(r.left, r.top, source, sx, sy, w, h, item.opacity); break;
    default: break;
  }
}

void CanvasDC::ReplayText(const SceneCommand& command, const SceneParam* p, const RECT& area) {
  if (command.item >= texts.count() || p[1].a < 1 || p[1].b < 1) return;
  const SceneTextRecord& record = texts.data()[command.item];
  RECT d{p[0].a, p[0].b, p[0].a + p[1].a, p[0].b + p[1].b};
  RECT r;
  if (!RectIntersect(&r, &d, &area) || record.offset >= textPool.count()) return;
  const char* text = textPool.data() + record.offset;
  record.font->SetColor(p[0].c);
  switch (command.blend) {
    case kBlendNormal: record.font->DrawText(backBuffer.get(), p[0].a, p[0].b, text, r); break;
    case kBlendAdd: record.font->DrawTextAdd(backBuffer.get(), p[0].a, p[0].b, text, r); break;
    case kBlendSubtract: record.font->DrawTextSub(backBuffer.get(), p[0].a, p[0].b, text, r); break;
    default: break;
  }
}

void CanvasDC::RenderScene() {
  if (redrawState == kRedrawStopped) {
    dirtyRect = RECT{};
    return;
  }
  if (!backBuffer) return;
  if (clearColour != 0) {
    dirtyRect = canvasRect;
    backBuffer->Clear(clearColour);
    clearColour = 0;
  }
  if (IsRectEmpty(&dirtyRect) || commands.count() == 0) return;
  for (uint32_t i = 0; i < commands.count(); ++i) {
    const SceneCommand& command = commands.data()[i];
    RECT area = dirtyRect;
    if (!IsRectEmpty(&command.visible) && !RectIntersect(&area, &command.visible, &dirtyRect)) continue;
    if (command.paramIndex + command.paramCount > params.count()) continue;
    const SceneParam* p = params.data() + command.paramIndex;
    switch (command.kind) {
      case kSceneImage: ReplayImage(command, p, area); break;
      case kSceneText: ReplayText(command, p, area); break;
      case kSceneFill: {
        RECT fill{p[0].a, p[0].b, p[0].a + p[1].a, p[0].b + p[1].b};
        RECT r;
        if (RectIntersect(&r, &fill, &area))
          backBuffer->FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, p[0].c);
        break;
      }
      case kScenePainter:
        if (command.item != 0)
          reinterpret_cast<ScenePainter*>(command.item)->Paint(memoryDC_, p[0].a, p[0].b, 0, 0, 0);
        break;
      case kSceneOutline: backBuffer->DrawRectOutline(p[0].a, p[0].b, p[1].a, p[1].b, p[0].c); break;
      case kSceneLine: backBuffer->DrawLine(p[0].a, p[0].b, p[1].a, p[1].b, p[0].c); break;
      default: break;
    }
  }
}

}  // namespace tilematch::engine
