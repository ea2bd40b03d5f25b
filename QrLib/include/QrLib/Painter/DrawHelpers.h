// Colour and text helpers of the skinned controls.
#pragma once

#include "platform/mfc/afxwin.h"

#include <string>

namespace QrLib {

// Per channel c1 * (255 - weight) / 255 + c2 * weight / 255.
COLORREF ColorBlend(COLORREF c1, COLORREF c2, int weight);
// One line of text with its top-left corner at the point, cut with an
// ellipsis to the maximum size when one is given (a dimension of 0 or less
// leaves that dimension as measured).
void DrawTextClipped(CDC* dc, POINT point, const std::string& text, const SIZE* max_size = nullptr);

}  // namespace QrLib
