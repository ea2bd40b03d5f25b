/*
 * Paints one image as nine pieces over a widget and builds a window region whose corners follow
 * the image's non-transparent pixels. SetSkin stores the key and margins, and LoadImage resolves
 * the key again on a refresh. Draw and MakeWindowRegion use the same margins, which keeps the cut
 * corners lined up with the painted ones. Drawing starts at 0, 0 in the widget, while the region
 * is placed at the rectangle from GetRect.
 */
#include "update/qrlib/Controls/QrBorder.h"

#include "QrLib/Painter/SkinDC.h"
#include "platform/gdi/owned.h"
#include "utility/LogRecord.h"

#include <algorithm>
#include <vector>

namespace update::qrlib {

namespace {

// The part of an image at (x, y, w, h) of its picture.
SkinImage Part(const SkinImage& image, int x, int y, int width, int height) {
  // The copy keeps the sheet of the source; the offsets add to the image's own place in that
  // sheet, since one sheet can hold several pictures.
  SkinImage part = image;
  part.x = image.x + x;
  part.y = image.y + y;
  part.width = width;
  part.height = height;
  return part;
}

// The opaque pixels of one corner of an image as 1-pixel-high runs, moved
// to (dx, dy); the vector grows as the corner needs.
void CollectCornerRuns(const SkinImage& image, int cx, int cy, int width, int height, int dx, int dy,
                       std::vector<RECT>* runs) {
  const QrLib::DibSection* sheet = image.sheet;
  for (int y = 0; y < height; ++y) {
    const int sy = image.y + cy + y;
    if (sy < 0 || sy >= sheet->Height()) continue;
    const uint32_t* row = sheet->Row(sy);
    int start = -1;
    // The loop goes one step past the width so that a run touching the right edge is closed too:
    // with width 4 and pixels 2 and 3 opaque, x = 4 ends the run and stores columns 2 to 4, right
    // edge excluded.
    for (int x = 0; x <= width; ++x) {
      const int sx = image.x + cx + x;
      // The bounds tests must stand before the read of row[sx]. The top byte is alpha, and a value
      // other than 0 counts as opaque, so half-transparent edge pixels stay in the region.
      const bool opaque = x < width && sx >= 0 && sx < sheet->Width() && (row[sx] >> 24) != 0;
      if (opaque && start < 0) start = x;
      if (!opaque && start >= 0) {
        runs->push_back(RECT{dx + start, dy + y, dx + x, dy + y + 1});
        start = -1;
      }
    }
  }
}

}  // namespace

void DrawImageNine(SkinDC& dc, const SkinImage* image, const RECT& rect, int left, int top, int right, int bottom) {
  if (!image || !image->sheet) return;
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  const int iw = image->width, ih = image->height;
  // Source and target share the margins and differ in the middle: a 30-pixel-wide image with
  // margins of 10 splits into 10, 10, 10 and fills a width of 100 as 10, 80, 10.
  const int xs[3] = {0, left, iw - right}, ws[3] = {left, iw - left - right, right};
  const int ys[3] = {0, top, ih - bottom}, hs[3] = {top, ih - top - bottom, bottom};
  const int dxs[3] = {rect.left, rect.left + left, rect.right - right}, dws[3] = {left, w - left - right, right};
  const int dys[3] = {rect.top, rect.top + top, rect.bottom - bottom}, dhs[3] = {top, h - top - bottom, bottom};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // A margin of 0 drops its row or column. When the target is narrower than both margins, the
      // middle width turns negative and is skipped, while the corners keep their full size and
      // overlap.
      if (ws[col] <= 0 || hs[row] <= 0 || dws[col] <= 0 || dhs[row] <= 0) continue;
      const SkinImage part = Part(*image, xs[col], ys[row], ws[col], hs[row]);
      dc.AlphaBlendImage(&part, dxs[col], dys[row], dws[col], dhs[row], 255);
    }
  }
}

void QrBorder::SetSkin(const std::string& key, int left, int top, int right, int bottom) {
  key_ = key;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  if (!key_.empty()) LoadImage();
}

void QrBorder::LoadImage() {
  image_ = FindKitImage(key_);
#if QRKIT_UPDATE_BUILD
  if (!image_) utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法加载皮肤文件:" << key_;
#endif
  Invalidate();
}

void QrBorder::OnRefresh() {
  if (!key_.empty()) LoadImage();
}

void QrBorder::Draw(SkinDC& dc) {
  DrawImageNine(dc, image_, RECT{0, 0, Width(), Height()}, left_, top_, right_, bottom_);
  QrLib::Widget::Draw(dc);
}

HRGN QrBorder::MakeWindowRegion() const {
  const RECT& r = GetRect();
  const int w = Width(), h = Height();
  // Together the two rectangles form a cross: one leaves out the side margins, the other the top
  // and bottom margins, so their union lacks just the four corner boxes.
  platform::gdi::OwnedObject region(::CreateRectRgn(r.left + left_, r.top, r.right - right_, r.bottom));
  platform::gdi::OwnedObject rows(::CreateRectRgn(r.left, r.top + top_, r.right, r.bottom - bottom_));
  if (!region || !rows) return 0;
  ::CombineRgn(region.get(), region.get(), rows.get(), RGN_OR);
  // Without an image the corners stay cut out as plain boxes.
  if (!image_ || !image_->sheet) return region.Release();
  const SkinImage& image = *image_;
  std::vector<RECT> runs;
  CollectCornerRuns(image, 0, 0, left_, top_, r.left, r.top, &runs);
  CollectCornerRuns(image, image.width - right_, 0, right_, top_, r.left + w - right_, r.top, &runs);
  CollectCornerRuns(image, 0, image.height - bottom_, left_, bottom_, r.left, r.top + h - bottom_, &runs);
  CollectCornerRuns(image, image.width - right_, image.height - bottom_, right_, bottom_, r.left + w - right_,
                    r.top + h - bottom_, &runs);
  if (runs.empty()) return region.Release();
  // One region description of every run, as large as the corners need.
  std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = static_cast<DWORD>(runs.size());
  // This counts the rectangles without the header: 10 runs take 160 bytes in a buffer of 192.
  header->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
  header->rcBound = r;
  std::copy(runs.begin(), runs.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
  platform::gdi::OwnedObject corners(
      ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
  // If the corner region cannot be made, the cross is still returned. Release passes the handle to
  // the caller.
  if (corners) ::CombineRgn(region.get(), region.get(), corners.get(), RGN_OR);
  return region.Release();
}

}  // namespace update::qrlib
