// Shared set-up of the controls tests: the engine instance's pools and a
// pinned CJK font.
#pragma once

#include "platform/wintypes.h"

namespace engine::test {

// The pools of the test process, made by whichever test comes first.
bool EnsurePools();

// Pins the WenQuanYi Micro Hei file; false when it is not installed.
bool PinCjkFont();
void UnpinFont();

}  // namespace engine::test
