// Plain looks of the frame's skin ("frame.MainWnd", the buttons and the
// scroll bar's parts) loaded from memory, for the tests and the probe.
#pragma once

namespace doudizhu::test {

// True when every look is loaded (already loaded ones are kept).
bool LoadPlainSkin();

}  // namespace doudizhu::test
