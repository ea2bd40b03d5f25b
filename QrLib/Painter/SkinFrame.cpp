/*
 * Draws a resizable frame from up to nine skin images: corners keep their size, while edges and
 * centre stretch between them. DrawByMode selects the full frame, the border alone, or a
 * three-part row or column. The frame only points to its images, and a missing piece is skipped
 * along with the pieces measured from it.
 */
#include "QrLib/Painter/SkinFrame.h"

namespace QrLib {
namespace {

void Stretch(SkinDC* dc, const SkinImage* piece, int l, int t, int r, int b) {
  RECT rect{l, t, r, b};
  dc->DrawImageInRect(piece, &rect, 255);
}

}  // namespace

// Drops the pointers without deleting the images, and leaves mode as it is.
void SkinFrame::Clear() {
  topLeft = top = topRight = left = center = right = bottomLeft = bottom = bottomRight = nullptr;
}

void SkinFrame::DrawByMode(SkinDC* dc, const RECT& rect) const {
  switch (mode) {
    case kFull: Draw(dc, rect); break;
    case kBorder: DrawBorder(dc, rect); break;
    case kMiddleRow: DrawMiddleRow(dc, rect); break;
    case kMiddleColumn: DrawMiddleColumn(dc, rect); break;
    default: break;
  }
}

void SkinFrame::Draw(SkinDC* dc, const RECT& rect) const { DrawNine(dc, rect, true); }
void SkinFrame::DrawBorder(SkinDC* dc, const RECT& rect) const { DrawNine(dc, rect, false); }

// Edges take their length from the neighbouring corners and their thickness from their own image.
// In a rectangle 100 wide at x 0 with corners 8 wide, the top edge runs from 8 to 92.
void SkinFrame::DrawNine(SkinDC* dc, const RECT& rect, bool with_centre) const {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  if (topLeft) dc->DrawImageAt(topLeft, L, T, 255);
  if (top && topLeft && topRight) Stretch(dc, top, L + topLeft->width, T, R - topRight->width, T + top->height);
  if (topRight) dc->DrawImageAt(topRight, R - topRight->width, T, 255);
  if (left && topLeft && bottomLeft) {
    Stretch(dc, left, L, T + topLeft->height, L + left->width, B - bottomLeft->height);
  }
  // The centre is bounded by just the top left and bottom right corners, so the other two may be
  // absent.
  if (with_centre && center && topLeft && bottomRight) {
    Stretch(dc, center, L + topLeft->width, T + topLeft->height, R - bottomRight->width, B - bottomRight->height);
  }
  if (right && topRight && bottomRight) {
    Stretch(dc, right, R - right->width, T + topRight->height, R, B - bottomRight->height);
  }
  if (bottomLeft) dc->DrawImageAt(bottomLeft, L, B - bottomLeft->height, 255);
  if (bottom && bottomLeft && bottomRight) {
    Stretch(dc, bottom, L + bottomLeft->width, B - bottom->height, R - bottomRight->width, B);
  }
  if (bottomRight) dc->DrawImageAt(bottomRight, R - bottomRight->width, B - bottomRight->height, 255);
}

// The three pieces stretch to the full height of the rectangle: with ends 10 wide in a width of
// 100, the centre fills 10 to 90.
void SkinFrame::DrawMiddleRow(SkinDC* dc, const RECT& rect) const {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  if (left) Stretch(dc, left, L, T, L + left->width, B);
  if (center && left && right) Stretch(dc, center, L + left->width, T, R - right->width, B);
  if (right) Stretch(dc, right, R - right->width, T, R, B);
}

// The same layout turned upright: the ends keep their height and all pieces take the full width.
void SkinFrame::DrawMiddleColumn(SkinDC* dc, const RECT& rect) const {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  if (top) Stretch(dc, top, L, T, R, T + top->height);
  if (center && top && bottom) Stretch(dc, center, L, T + top->height, R, B - bottom->height);
  if (bottom) Stretch(dc, bottom, L, B - bottom->height, R, B);
}

}  // namespace QrLib
