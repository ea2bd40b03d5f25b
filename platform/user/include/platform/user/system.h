// Extension points for the other platform layers.
#pragma once

#include "platform/user/winuser.h"

namespace platform::user {

// The built-in classes "static", "EDIT", "BUTTON" and "tooltips_class32"
// start as plain windows; the controls layer installs its own procedure and
// styles for them (or adds further system classes) here. Windows made
// afterwards use the new class data.
ATOM RegisterSystemClass(const WNDCLASSEXA& wc);

// The pid of the process that sent or posted the message being handled on
// this thread (this process for messages from within it; 0 outside a
// handler). Receivers of WM_COPYDATA check the sender with it.
DWORD MessageSenderProcessId();

// Removes the messages posted to a window of this process with that number
// and word parameter that no one has retrieved yet; answers how many. The
// sockets layer withdraws a closed socket's notifications with it.
int WithdrawPostedMessages(HWND hwnd, UINT msg, WPARAM wparam);

}  // namespace platform::user
