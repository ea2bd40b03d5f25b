// The serving side of the desktop bus: answers to other processes' requests
// about this process's windows.
#pragma once

#include "bus_link.h"

namespace platform::user::detail::serve {

// The query table (bus_queries.cpp), answered on the service thread from
// this process's tables without waiting for any window's thread.
bus::WindowInfo InfoLocked(const Window* w);
// Whether a message from another process may reach the window.
bool AcceptedLocked(const Window* w, UINT msg, LPARAM lparam);
// kQuery, kList, kChildren: the answer's data into `out`; false with `error` set.
bool AnswerQuery(uint32_t op, wire::Reader& r, wire::Writer* out, DWORD* error);

}  // namespace platform::user::detail::serve
