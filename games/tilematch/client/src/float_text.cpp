// Floating text.
#include "tilematch/client/float_text.h"

#include <memory>

#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client {

using engine::TypeInfo;

const TypeInfo uiFloatText::kTypeInfo = {"uiFloatText", sizeof(uiFloatText), &engine::uiTextCtrl::kTypeInfo};
const TypeInfo* uiFloatText::GetTypeInfo() { return &kTypeInfo; }

// The top byte of the colour is the alpha that Start divides into steps. OnUpdate fades colour_
// itself, so a reused text needs its colour set again before Start.
void uiFloatText::SetColour(uint32_t colour) {
  colour_ = colour;
  SetTextColor(colour);
}

void uiFloatText::Start(int32_t x, int32_t y, uint32_t steps) {
  // Zero steps would divide by zero. An alpha of 255 over 20 steps falls by 12 per update; with
  // more steps than alpha the step is 0 and the text keeps its alpha.
  if (steps == 0) steps = 1;
  alphaStep_ = (colour_ >> 24) / steps;
  SetUpdating(TRUE);
  Show(TRUE);
  MoveLinear(x, y, static_cast<int32_t>(steps), FALSE);
}

BOOL uiFloatText::OnUpdate(float time) {
  if (IsVisible()) {
    uint32_t alpha = colour_ >> 24;
    // Stops at 0, since the unsigned subtraction would otherwise wrap round.
    alpha = alpha > alphaStep_ ? alpha - alphaStep_ : 0;
    colour_ = (alpha << 24) | (colour_ & 0xFFFFFF);
    SetTextColor(colour_);
  }
  return uiTextCtrl::OnUpdate(time);
}

void uiFloatText::OnMoveFinished() {
  Show(FALSE);  // idle: AcquireFloatText may hand it out again
  uiTextCtrl::OnMoveFinished();
}

// Reuses a hidden text of the layer before creating one. The result stays hidden until Start, so a
// second call before that returns the same text.
uiFloatText* AcquireFloatText(engine::GUI* layer) {
  if (layer == nullptr) return nullptr;
  for (engine::GUI* child = layer->GetNextChild(nullptr); child != nullptr; child = layer->GetNextChild(child)) {
    if (child->GetTypeInfo() == &uiFloatText::kTypeInfo && !child->IsVisible()) return static_cast<uiFloatText*>(child);
  }
  uiFloatText* text = engine::AdoptChild(layer, std::make_unique<uiFloatText>(), [](uiFloatText& t) {
    return t.Create("uiFloatText", 1, 1, nullptr, 0) != FALSE;
  });
  if (text != nullptr) text->Show(FALSE);
  return text;
}

}  // namespace tilematch::client
