// Shared set-up of the controls tests: a pinned CJK font (the pools are in
// test_support.h).
#pragma once

#include "platform/wintypes.h"
#include "test_support.h"

namespace engine::test {

// Pins the WenQuanYi Micro Hei file; false when it is not installed.
bool PinCjkFont();
void UnpinFont();

}  // namespace engine::test
