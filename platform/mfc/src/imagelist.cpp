// Image lists: frames of equal size with a per-pixel mask, drawn with alpha.
#include "internal.h"
#include "platform/gdi/pixels.h"
#include "platform/mfc/afxcmn.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

// Stores image lists as frames of 32-bit pixels cut from bitmap strips, and draws them through a
// temporary bitmap with AlphaBlend. Masks are applied once, when images are added: a masked pixel
// becomes 0 and others become opaque, so drawing needs no separate mask. The functions that take a
// list handle lock g_lock and look the handle up in g_lists before they touch the list. CImageList
// holds one such handle and replaces or destroys it through the same functions.
struct _IMAGELIST {
  int cx = 0, cy = 0;
  UINT flags = 0;
  int grow = 4;
  // Colour put behind masked pixels when drawing; CLR_NONE leaves them transparent.
  COLORREF bk = CLR_NONE;
  // One 32-bit top-down frame per image; alpha 0 where masked.
  std::vector<std::vector<uint32_t>> frames;
};

namespace {
// Guards g_lists and the contents of the lists in it.
std::recursive_mutex g_lock;
// The handles that are alive. Lookup goes by pointer value alone, so a destroyed handle is turned
// down without being dereferenced.
std::unordered_set<_IMAGELIST*> g_lists;

// Call with g_lock held, and keep holding it while the list is used; otherwise another thread
// could destroy the list in between.
bool Valid(HIMAGELIST list) { return list && g_lists.count(list); }

// The bitmap's pixels as 0xAARRGGBB, top-down.
bool ReadBitmap(HBITMAP bitmap, int* w, int* h, std::vector<uint32_t>* out) {
  auto pixels = platform::gdi::BitmapPixels(bitmap);
  if (!pixels) return false;
  *w = pixels->width();
  *h = pixels->height();
  out->assign(static_cast<size_t>(*w) * static_cast<size_t>(*h), 0);
  for (int y = 0; y < *h; ++y) {
    for (int x = 0; x < *w; ++x) (*out)[static_cast<size_t>(y) * static_cast<size_t>(*w) + static_cast<size_t>(x)] = pixels->GetPixel(x, y);
  }
  return true;
}

// Cuts the bitmap into frames from left to right and returns the index of the first new one, or
// -1. A bitmap 70 wide with cx 16 gives 4 frames, and the last 6 pixel columns are dropped. The
// caller holds g_lock. `masked` gets coordinates in the whole bitmap, not in the frame.
int AddFrames(HIMAGELIST list, HBITMAP image, const std::function<bool(int x, int y, uint32_t argb)>& masked) {
  int w, h;
  std::vector<uint32_t> px;
  // A cx of 0 would keep the loop below from ever advancing.
  if (!ReadBitmap(image, &w, &h, &px) || list->cx <= 0) return -1;
  int first = static_cast<int>(list->frames.size());
  for (int fx = 0; fx + list->cx <= w; fx += list->cx) {
    std::vector<uint32_t> frame(static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy), 0);
    // Rows beyond cy are cut off; if the bitmap is shorter, the missing rows stay 0 and so
    // transparent.
    for (int y = 0; y < std::min(h, list->cy); ++y) {
      for (int x = 0; x < list->cx; ++x) {
        uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(fx + x)];
        // Without ILC_MASK the callback is not consulted and every copied pixel is visible.
        bool hide = (list->flags & ILC_MASK) && masked(fx + x, y, p);
        // The bitmap's own alpha is overwritten, so a stored pixel has alpha 0 or 255 and nothing
        // between.
        frame[static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x)] = hide ? 0 : (p | 0xFF000000u);
      }
    }
    list->frames.push_back(std::move(frame));
  }
  // A bitmap narrower than one frame adds nothing and counts as failure.
  return static_cast<int>(list->frames.size()) > first ? first : -1;
}
}  // namespace

// The initial count is ignored: a new list has no frames until some are added.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int grow) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* list = new _IMAGELIST;
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  list->grow = grow;
  std::lock_guard lock(g_lock);
  g_lists.insert(list);
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  std::lock_guard lock(g_lock);
  if (!Valid(list)) return FALSE;
  g_lists.erase(list);
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  std::lock_guard lock(g_lock);
  return Valid(list) ? static_cast<int>(list->frames.size()) : 0;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  std::lock_guard lock(g_lock);
  if (!Valid(list)) return -1;
  int mw = 0, mh = 0;
  std::vector<uint32_t> mpx;
  // A mask that cannot be read is treated like no mask at all.
  bool have_mask = mask && ReadBitmap(mask, &mw, &mh, &mpx);
  return AddFrames(list, image, [&](int x, int y, uint32_t) {
    // Pixels the mask does not cover stay visible; within it, white hides and any other colour
    // shows.
    if (!have_mask || x >= mw || y >= mh) return false;
    return (mpx[static_cast<size_t>(y) * static_cast<size_t>(mw) + static_cast<size_t>(x)] & 0xFFFFFF) == 0xFFFFFF;
  });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
  std::lock_guard lock(g_lock);
  if (!Valid(list)) return -1;
  // COLORREF keeps red in the low byte while the pixels keep it above green and blue, so the bytes
  // are swapped: RGB(255, 0, 128) is 0x8000FF as a COLORREF and 0xFF0080 here.
  uint32_t key = (GetRValue(mask) << 16) | (GetGValue(mask) << 8) | GetBValue(mask);
  return AddFrames(list, image, [&](int, int, uint32_t p) { return (p & 0xFFFFFF) == key; });
}

// Index -1 empties the list. Removing one image moves the later ones down by one, so indexes a
// caller has stored for them change.
BOOL ImageList_Remove(HIMAGELIST list, int index) {
  std::lock_guard lock(g_lock);
  if (!Valid(list)) return FALSE;
  if (index == -1) {
    list->frames.clear();
    return TRUE;
  }
  if (index < 0 || static_cast<size_t>(index) >= list->frames.size()) return FALSE;
  list->frames.erase(list->frames.begin() + index);
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  std::lock_guard lock(g_lock);
  if (!Valid(list) || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

// Returns the previous colour. CLR_NONE can mean an unknown handle as well as no colour set.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
  std::lock_guard lock(g_lock);
  if (!Valid(list)) return CLR_NONE;
  COLORREF old = list->bk;
  list->bk = colour;
  return old;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  std::vector<uint32_t> frame;
  int cx, cy;
  COLORREF bk;
  {
    std::lock_guard lock(g_lock);
    if (!Valid(list) || index < 0 || static_cast<size_t>(index) >= list->frames.size()) return FALSE;
    // The frame and its settings are copied under the lock, so the drawing below runs unlocked and
    // the list may change or vanish meanwhile.
    frame = list->frames[static_cast<size_t>(index)];
    cx = list->cx;
    cy = list->cy;
    bk = list->bk;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = cx;
  // A negative height makes the bitmap top-down, matching the row order of the frames.
  bi.bmiHeader.biHeight = -cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, 0, 0);
  if (!dib || !bits) return FALSE;
  auto* out = static_cast<uint32_t*>(bits);
  // Either the caller asks for transparency or there is no background colour to put behind the
  // masked pixels.
  bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE;
  for (size_t i = 0; i < frame.size(); ++i) {
    uint32_t p = frame[i];
    if (!(p >> 24) && !transparent) {
      p = 0xFF000000u | (GetRValue(bk) << 16) | (GetGValue(bk) << 8) | GetBValue(bk);
    }
    out[i] = (p >> 24) ? p : 0;  // premultiplied: a hidden pixel is all zero
  }
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, dib);
  // The constant alpha of 255 adds no fading, so the alpha of each pixel alone decides what shows.
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  BOOL ok = AlphaBlend(dc, x, y, cx, cy, mem, 0, 0, cx, cy, bf);
  // The bitmap must be out of the DC before it can be deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(dib);
  return ok;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // The list already held goes first, so it is gone even when the new one cannot be created.
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT bitmap_id, int cx, int grow, COLORREF mask) {
  HBITMAP bmp = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmap_id));
  if (!bmp) return FALSE;
  BITMAP bm{};
  GetObjectA(bmp, sizeof(bm), &bm);
  // The bitmap's height becomes the frame height, and `cx` splits its width. With CLR_NONE the
  // list gets no ILC_MASK, so the key colour is never compared.
  bool ok = Create(cx, bm.bmHeight, ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0), 0, grow) &&
            ImageList_AddMasked(m_hImageList, bmp, mask) >= 0;
  // The frames hold copies of the pixels, so the bitmap is no longer needed.
  DeleteObject(bmp);
  return ok;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  ImageList_Destroy(m_hImageList);
  // Clearing the handle makes a second call return FALSE instead of destroying again.
  m_hImageList = nullptr;
  return TRUE;
}
