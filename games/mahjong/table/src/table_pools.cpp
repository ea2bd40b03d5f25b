/*
 * Builds the small child controls that tiles, rows and panels are made of, and gives them their
 * pictures. The New functions pass a fresh control to AdoptChild together with a step that creates
 * it; a step that returns false makes the build fail, and callers test the result for null.
 * AttachLook and LayOutShadows work on controls that already exist.
 */
#include "mahjong/table/table_pools.h"

#include "engine/gui/adopt_child.h"
#include <memory>

namespace mahjong {

engine::GUI* NewTilePart(engine::GUI* owner, const char* name) {
  // The part gets no event target and is disabled, so it only draws and leaves the mouse to the
  // control that holds it.
  return engine::AdoptChild(owner, std::make_unique<engine::GUI>(), [&](engine::GUI& part) {
    if (!part.Create(name, 1, 1, nullptr, 0)) return false;
    part.Enable(FALSE);
    return true;
  });
}

engine::GUI* NewPicture(engine::GUI* owner, const char* name, const char* animation, int32_t x, int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::GUI>(),
      [&](engine::GUI& child) { return child.CreateWithAnimation(name, animation, 0, 0, owner, 0) != FALSE; }, x, y);
}

engine::uiButton* NewButton(engine::GUI* owner, const char* name, const char* style, int32_t x, int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::uiButton>(),
      [&](engine::uiButton& button) { return button.Create(name, style, owner) != FALSE; }, x, y);
}

engine::uiTextCtrl* NewText(engine::GUI* owner, const char* name, uint32_t colour, int32_t x, int32_t y) {
  return engine::AdoptChild(
      owner, std::make_unique<engine::uiTextCtrl>(),
      [&](engine::uiTextCtrl& text) {
        if (!text.Create(name, 1, 1, owner, 0)) return false;
        text.SetTextColor(colour);
        text.Enable(FALSE);
        return true;
      },
      x, y);
}

void AttachLook(engine::GUI* part, const std::string& animation) {
  // The old look goes first, so a change of skin replaces the picture instead of adding to it.
  part->ClearLook();
  part->SetAnimation(animation.c_str(), 0, 0, TRUE);
}


// The tail ends shadowEndX past the given width, whatever the caps measure. Width 200, start 4,
// end 6, head 10 and tail 12 give a body of 180, and the tail spans 194 to 206. Only the
// horizontal run uses offset.
void LayOutShadows(engine::GUI* const (&shadows)[3], const TileSkinGather& gather, bool vertical, int32_t width,
                   int32_t height, int32_t offset) {
  engine::GUI* head = shadows[0];
  engine::GUI* body = shadows[1];
  engine::GUI* tail = shadows[2];
  if (!head || !body || !tail) return;
  if (!vertical) {
    const int32_t y = gather.shadowStartY + offset;
    head->SetPosition(gather.shadowStartX, y);
    body->SetPosition(gather.shadowStartX + head->GetWidth(), y);
    body->SetSize(width + gather.shadowEndX - gather.shadowStartX - head->GetWidth() - tail->GetWidth(),
                  body->GetHeight());
    // This reads the body's new width, so the body has to be resized first.
    tail->SetPosition(body->GetX() + body->GetWidth(), y);
  } else {
    head->SetPosition(gather.shadowStartX, gather.shadowStartY);
    body->SetPosition(gather.shadowStartX, gather.shadowStartY + head->GetHeight());
    body->SetSize(body->GetWidth(),
                  height + gather.shadowEndY - gather.shadowStartY - head->GetHeight() - tail->GetHeight());
    tail->SetPosition(gather.shadowStartX, body->GetY() + body->GetHeight());
  }
}

}  // namespace mahjong
