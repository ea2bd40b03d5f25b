#include "widgets/NinePartFrame.h"

namespace widgets {
namespace {

int32_t WidthOf(engine::GUI* first, engine::GUI* second) {
  return first != nullptr ? first->GetWidth() : second != nullptr ? second->GetWidth() : 0;
}
int32_t HeightOf(engine::GUI* first, engine::GUI* second) {
  return first != nullptr ? first->GetHeight() : second != nullptr ? second->GetHeight() : 0;
}

void Place(engine::GUI* part, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (part == nullptr) return;
  part->SetPosition(x, y);
  part->SetSize(width, height);
  part->SetStretch(TRUE);
}

}  // namespace

void NinePartFrame::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Layout(width, height);
}

void NinePartFrame::Layout(int32_t width, int32_t height) {
  if (topLeft) topLeft->SetPosition(0, 0);
  if (topRight) topRight->SetPosition(width - topRight->GetWidth(), 0);
  if (bottomLeft) bottomLeft->SetPosition(0, height - bottomLeft->GetHeight());
  if (bottomRight) bottomRight->SetPosition(width - bottomRight->GetWidth(), height - bottomRight->GetHeight());

  const int32_t l = WidthOf(topLeft, left);
  const int32_t r = width - WidthOf(topRight, right);
  const int32_t t = HeightOf(topLeft, top);
  const int32_t b = height - HeightOf(bottomLeft, bottom);

  if (top) Place(top, l, 0, r - l, top->GetHeight());
  if (bottom) Place(bottom, l, height - bottom->GetHeight(), r - l, bottom->GetHeight());
  if (left) Place(left, 0, t, left->GetWidth(), b - t);
  if (right) Place(right, width - right->GetWidth(), t, right->GetWidth(), b - t);
  if (center) {
    center->SetPosition(l, t);
    center->SetSize(r - l, b - t);
    center->BringToFront();
    center->SetStretch(TRUE);
  }
}

}  // namespace widgets
