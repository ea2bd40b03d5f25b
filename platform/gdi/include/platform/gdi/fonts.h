// Font configuration of the drawing layer. Faces are found through
// fontconfig: the Chinese faces ("宋体", "黑体" ...) map to WenQuanYi Micro
// Hei, the Latin ones ("Tahoma", "Arial" ...) to DejaVu Sans.
#pragma once

#include "platform/gdi/wingdi.h"

#include <string>

namespace platform::gdi {

// Makes every face come from one font file, so pixels repeat whatever fonts
// the machine has (tests that compare pixels). An empty path goes back to
// fontconfig. The environment variable PLATFORM_FONT_FILE ("path" or
// "path:index") pins a file at start-up.
void PinFontFile(const std::string& linux_path, int face_index = 0);

// Replaces every glyph by a filled box with fixed metrics (layout tests
// that must not depend on font files).
void UseBoxGlyphs(bool on);

// True when a face of this name (GBK) is drawn as itself: one the layer maps
// ("宋体", "Tahoma" ...) or a family fontconfig has by that name. Other
// names fall back to the system face.
bool HasFace(const std::string& face_name);

// The font file and face index a logical font resolves to ("" for boxes).
std::string FontFileOf(const LOGFONTA& font, int* face_index = nullptr);

}  // namespace platform::gdi
