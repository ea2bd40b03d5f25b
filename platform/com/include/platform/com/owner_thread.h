// Calls from other threads onto the thread that owns a browser control (or
// any other apartment object): the call is posted to the owner thread's
// message queue and the caller waits until the owner has run it. This takes
// the place of marshalled interface pointers and the global interface table.
//
// The owner runs posted calls while it pumps messages or waits in a
// SendMessage of its own. An owner that waits for the calling thread in any
// other way (a join, an event) deadlocks with it: callers must not be
// waited for by the owner.
#pragma once

#include "platform/wintypes.h"

#include <functional>

namespace platform::com {

// Makes the calling thread a target of calls (a hidden message window);
// again on the same thread it only counts. False when no window can be made.
bool RegisterOwnerThread();
// Balances RegisterOwnerThread; the last one removes the window.
void UnregisterOwnerThread();

// Runs `call` on thread `owner` and returns when it has run: directly when
// the caller is that thread, else through its queue. Calls from other
// threads to one owner never overlap. False (nothing runs) when `owner` is
// not registered.
bool CallOnOwnerThread(DWORD owner, const std::function<void()>& call);

}  // namespace platform::com
