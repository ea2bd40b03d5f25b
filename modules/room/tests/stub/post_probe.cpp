// Posts the room window's in-process messages from another process: 0x84C
// and 0x2400 with addresses that mean nothing here, then a plain
// WM_MBUTTONDOWN that does cross. Prints what each post returned.
#include <cstdio>
#include <cstdlib>

#include "platform/user/winuser.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const HWND room = static_cast<HWND>(std::strtoul(argv[1], nullptr, 0));
  const BOOL action = PostMessageA(room, 0x84C, 0x105, 16);
  const BOOL notify = PostMessageA(room, 0x2400, 0, 16);
  const LRESULT sent = SendMessageA(room, 0x84C, 0x108, 16);
  const BOOL plain = PostMessageA(room, WM_MBUTTONDOWN, 0, 0);
  std::printf("84c %d 2400 %d send %ld plain %d\n", action, notify, static_cast<long>(sent), plain);
  return 0;
}
