#include "update/patchmanager/PanelPainter.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/env.h"
#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Painter/QrResource.h"
#include "utility/FolderFunctions.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace update::patchmanager {

namespace {

using qrlib::QrResource;
using qrlib::SkinDC;

constexpr RECT kListRect{5, 38, 455, 134};  // 450 × 96 at (5, 38)
constexpr int kRowHeight = 21;
constexpr int kHeaderHeight = 25;
constexpr UINT kCellFormat = 0x8825;    // centred, one line, no prefix, end ellipsis
constexpr UINT kStatusFormat = 0x8824;  // left, the same

COLORREF Colour(const char* key) { return QrResource::Instance().GetColour(key); }
const qrlib::SkinImage* Image(const char* key) { return QrResource::Instance().GetImage(key); }

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  platform::gdi::OwnedObject brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

// A one-pixel frame: `light` on the top and left, `dark` on the bottom and right.
void Frame3d(HDC dc, const RECT& r, COLORREF light, COLORREF dark) {
  Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

// Each channel moved 75/255 of the way to the target.
COLORREF Blend(COLORREF colour, int target) {
  auto channel = [&](int shift) {
    const int c = static_cast<int>((colour >> shift) & 0xFF);
    return static_cast<COLORREF>(c * (255 - 75) / 255 + target * 75 / 255) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

COLORREF PhaseColour(RowPhase phase) {
  switch (phase) {
    case RowPhase::Checking: return 0x71F0ED;
    case RowPhase::Downloading: return 0x20B020;
    case RowPhase::Installing: return 0x86A2F2;
    default: return 0;
  }
}

void Text(HDC dc, const std::string& text, RECT rect, UINT format, COLORREF colour) {
  SetTextColor(dc, colour);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void ProgressCell(HDC dc, const DownloadRow& row, int x, int y, const RECT& cell) {
  RECT frame{x + 10, y + 5, x + 112, y + 15};
  Frame3d(dc, frame, 0x404040, 0x404040);
  InflateRect(&frame, -1, -1);
  Fill(dc, frame, 0x808080);
  if (row.percent > 0) {
    const COLORREF colour = PhaseColour(row.phase);
    RECT bar{frame.left, frame.top, frame.left + std::min(row.percent, 100), frame.bottom};
    Frame3d(dc, bar, Blend(colour, 255), Blend(colour, 0));
    InflateRect(&bar, -1, -1);
    if (bar.right > bar.left) Fill(dc, bar, colour);
  }
  char percent[16];
  std::snprintf(percent, sizeof percent, "%d%%", row.percent);
  Text(dc, percent, RECT{x + 115, cell.top, cell.right, cell.bottom}, kStatusFormat, 0);
  Text(dc, row.status, RECT{x + 145, cell.top, cell.right, cell.bottom}, kStatusFormat, 0);
}

void PaintList(HDC dc, SkinDC& skin, const PanelLook& look) {
  const RECT list = kListRect;
  qrlib::DrawImageNine(skin, Image("listctrl_bkg.bkg"), list, 4, 26, 4, 12);
  SetBkMode(dc, TRANSPARENT);
  int x = list.left;
  for (const ListColumn& column : look.columns) {
    RECT title{x, list.top + 2, x + column.width, list.top + kHeaderHeight};
    Text(dc, column.title.substr(0, 259), title, kCellFormat, Colour("mainframe.CaptionColor"));
    x += column.width;
    skin.DrawImageAt(Image("listctrl_bkg.columnline"), x, list.top + 5, 255);
  }
  const RECT content{list.left + 3, list.top + kHeaderHeight, list.right - 3, list.bottom - 3};
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, content.left, content.top, content.right, content.bottom);
  bool odd = true;
  for (int top = content.top; top < content.bottom; top += kRowHeight, odd = !odd) {
    Fill(dc, RECT{content.left, top, content.right, top + kRowHeight},
         Colour(odd ? "mainframe.ItemOddRowColor" : "mainframe.ListEvenRowColor"));
  }
  if (look.rows != nullptr) {
    int index = 0;
    for (const auto& row : look.rows->rows()) {
      const int top = content.top + kRowHeight * index++ - look.scroll;
      if (top >= content.bottom) break;
      if (top + kRowHeight <= content.top) continue;
      const RECT rect{content.left, top, content.right, top + kRowHeight};
      if (row.get() == look.rows->selected()) {
        Fill(dc, rect, Colour("mainframe.ItemSelBgColor"));
      } else if (row.get() == look.rows->hot()) {
        Fill(dc, rect, Colour("mainframe.ItemHoverBgColor"));
      }
      if (look.columns.size() < 4) continue;
      int cellX = content.left;
      const std::string texts[] = {row->name, SizeText(static_cast<int64_t>(row->total)), "",
                                   SpeedText(row->speed)};
      for (size_t c = 0; c < std::size(texts); ++c) {
        const RECT cell{cellX, top, cellX + look.columns[c].width, top + kRowHeight};
        if (c == 2) {
          ProgressCell(dc, *row, cellX, top, cell);
        } else {
          Text(dc, texts[c], cell, kCellFormat, 0);
        }
        cellX += look.columns[c].width;
      }
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace

std::vector<ListColumn> DownloadListColumns() {
  return {{"任务名", 105}, {"大小", 60}, {"进度", 210}, {"速度", 70}};
}

void PaintUpgradePanel(HDC target, int width, int height, const PanelLook& look) {
  const RECT client{0, 0, width, height};
  qrlib::MemoryDC buffer(target, client);
  const HDC dc = buffer.m_hDC;
  SkinDC skin(dc, FALSE);  // the buffer is the MemoryDC above
  qrlib::DrawImageNine(skin, Image("mainframe.bkg"), client, 10, 28, 9, 7);
  skin.DrawImageAt(Image("mainframe.logo"), 3, 3, 255);
  platform::gdi::OwnedObject bold(CreateFontA(12, 0, 0, 0, 700, 0, 0, 0, 134, 0, 0, 0, 0, "宋体"));
  platform::gdi::OwnedObject plain(CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, 134, 0, 0, 0, 0, "宋体"));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ before = SelectObject(dc, bold.get());
  Text(dc, "自动更新", RECT{8, 4, 208, 24}, 0x24, 0xFFFFFF);
  SelectObject(dc, plain.get());
  auto button = [&](const char* prefix, PanelButton which, int x, int y) {
    const std::string state = look.hot == which ? ".hot" : ".normal";
    skin.DrawImageAt(Image((std::string(prefix) + state).c_str()), x, y, 255);
  };
  button("mainframe.btnclose", PanelButton::Close, width - 50, 4);
  button("mainframe.btnminimum", PanelButton::Minimise, width - 75, 4);
  button("mainframe.btncommon", PanelButton::Cancel, 370, 154);
  Text(dc, "取 消", RECT{370, 154, 442, 178}, kCellFormat, 0);
  PaintList(dc, skin, look);
  SelectObject(dc, before);
}

PanelButton PanelButtonAt(int x, int y, int width) {
  auto inside = [&](int left, int top, int w, int h) { return x >= left && x < left + w && y >= top && y < top + h; };
  if (inside(width - 50, 4, 22, 18)) return PanelButton::Close;
  if (inside(width - 75, 4, 22, 18)) return PanelButton::Minimise;
  if (inside(370, 154, 72, 24)) return PanelButton::Cancel;
  return PanelButton::None;
}

bool InPanelCaption(int x, int y, int width) { return x >= 0 && y >= 0 && y < 27 && x < width - 75; }

int LoadProgramSkin(const std::string& programFolder) {
  char index[8] = {};
  GetEnvironmentVariableA("SKIN_INDEX", index, sizeof index);
  const bool second = std::string(index) == "1";
  const std::string files[] = {
      second ? "res\\skin\\patchmanager1\\patchmanager.schema" : "res\\skin\\patchmanager\\patchmanager.schema",
      second ? "Sinks\\theme\\PatchManager1\\patchmanager.schema" : "Sinks\\theme\\PatchManager\\patchmanager.schema"};
  for (const std::string& file : files) {
    if (utility::PathExists(programFolder + file)) return QrResource::Instance().LoadSchemeFile(programFolder + file);
  }
  return QrResource::Instance().LoadSchemeResource("patchmanager.schema");
}

}  // namespace update::patchmanager
