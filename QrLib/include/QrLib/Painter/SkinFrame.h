// A nine-part border drawn from skin images (not owned).
#pragma once

#include "QrLib/Painter/SkinDC.h"

namespace QrLib {

class SkinFrame {
 public:
  enum Mode { kMiddleRow = 0, kMiddleColumn = 1, kNone = 2, kFull = 3, kBorder = 4 };

  SkinFrame() = default;
  SkinFrame(const SkinFrame&) = default;
  SkinFrame& operator=(const SkinFrame&) = default;

  // Forgets the nine images and keeps the mode.
  void Clear();
  // Draws by the mode: 3 Draw, 4 DrawBorder, 0 DrawMiddleRow, 1
  // DrawMiddleColumn; any other mode draws nothing.
  void DrawByMode(SkinDC* dc, const RECT& rect) const;
  void Draw(SkinDC* dc, const RECT& rect) const;
  void DrawBorder(SkinDC* dc, const RECT& rect) const;
  void DrawMiddleRow(SkinDC* dc, const RECT& rect) const;
  void DrawMiddleColumn(SkinDC* dc, const RECT& rect) const;

  SkinImage* topLeft = nullptr;
  SkinImage* top = nullptr;
  SkinImage* topRight = nullptr;
  SkinImage* left = nullptr;
  SkinImage* center = nullptr;
  SkinImage* right = nullptr;
  SkinImage* bottomLeft = nullptr;
  SkinImage* bottom = nullptr;
  SkinImage* bottomRight = nullptr;
  int mode = kFull;

 private:
  void DrawNine(SkinDC* dc, const RECT& rect, bool with_centre) const;
};

}  // namespace QrLib
