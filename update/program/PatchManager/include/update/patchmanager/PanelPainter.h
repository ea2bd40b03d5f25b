// The look of the upgrade panel, drawn from the program's skin: the border,
// logo and title, the close, minimise and cancel buttons, and the download
// progress list (its header, the alternating row bands and one row per task
// with name, size, a progress bar with percent and status, and speed).
#pragma once

#include "platform/wintypes.h"
#include "update/patchmanager/DownloadRows.h"

#include <string>
#include <vector>

namespace update::patchmanager {

enum class PanelButton { None, Close, Minimise, Cancel };

struct ListColumn {
  std::string title;  // at most 259 bytes
  int width = 0;
};

// The progress list's columns as the panel adds them.
std::vector<ListColumn> DownloadListColumns();

struct PanelLook {
  const DownloadRows* rows = nullptr;
  // The row cells are drawn only with at least four columns (name, size,
  // progress, speed); otherwise only the row backgrounds.
  std::vector<ListColumn> columns = DownloadListColumns();
  int scroll = 0;  // the list's offset in pixels
  PanelButton hot = PanelButton::None;
};

// The panel's client area (width × height) into the DC, through a buffer.
void PaintUpgradePanel(HDC dc, int width, int height, const PanelLook& look);
// The button under a client point of a panel `width` wide.
PanelButton PanelButtonAt(int x, int y, int width);
// The caption strip the panel is dragged by: 27 pixels high, up to 75
// pixels before the right edge.
bool InPanelCaption(int x, int y, int width);

// The skin of the program: the first schema file of the skin set that
// exists, else the built-in one; 1 when one was loaded.
int LoadProgramSkin(const std::string& programFolder);

}  // namespace update::patchmanager
