/*
 * Checks with stat that a fixed CJK font file is installed before pinning it, so a machine without
 * it keeps its font choice unchanged.
 */
#include "controls_fixture.h"

#include "engine/pool/object_pools.h"
#include "platform/gdi/fonts.h"

#include <sys/stat.h>

namespace engine::test {

bool PinCjkFont() {
  static constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  struct stat info;
  if (stat(kMicroHei, &info) != 0) return false;
  platform::gdi::PinFontFile(kMicroHei, 1);
  return true;
}

void UnpinFont() { platform::gdi::PinFontFile(""); }

}  // namespace engine::test
