// Headless windows for the tests: the private desktop of the test process
// and a window class of the test's own.
#pragma once

#include "platform/user/winuser.h"
#include "shell_fixture.h"

namespace doudizhu::engine::test {

// Starts the headless desktop and registers the class (a second
// registration of the same name is refused and changes nothing).
inline void UseTestWindowClass(const char* name, WNDPROC procedure = DefWindowProcA) {
  ::engine::test::StartHeadlessDesktop();
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace doudizhu::engine::test
