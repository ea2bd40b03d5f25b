// The process check of the update client.
#include "lobby/UpdateLink.h"

#include "platform/kernel/owned.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"

namespace lobby {

BOOL IsProcessRunning(DWORD processId) {
  if (processId == 0) return FALSE;
  const platform::OwnedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  return process ? IsProcessHandleRunning(process.get()) : FALSE;
}

BOOL IsProcessHandleRunning(HANDLE process) {
  return process != 0 && WaitForSingleObject(process, 0) == WAIT_TIMEOUT ? TRUE : FALSE;
}

void EnableDebugPrivilege() {}

}  // namespace lobby
