// The room peer on 127.0.0.1 for the tests, and a panel of the host entered
// into its room (both in room_host.h).
#pragma once

#include "room_host.h"

namespace room_test {

inline constexpr uint32_t kRoomId = 5;

}  // namespace room_test
