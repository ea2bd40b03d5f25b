// A program with the update program's crash handler that reads from an
// address below the first page: exit 4 when a second install was taken.
#include "update/patchmanager/CrashReport.h"

int main() {
  if (!update::patchmanager::InstallCrashHandler()) return 3;
  if (update::patchmanager::InstallCrashHandler()) return 4;
  // A volatile pointer: the compiler cannot see the address it reads.
  volatile int* volatile nowhere = reinterpret_cast<volatile int*>(0x10);
  return *nowhere;
}
