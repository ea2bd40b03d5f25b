// What a view sent through a framework on the in-memory transport: the
// inner game messages of the socket's frames, deciphered with the link's
// default key.
#pragma once

#include <vector>

#include "protocol/testing/memory_transport.h"
#include "view_fixture.h"

namespace mahjong::test {

// Every inner message of the 11201 frames the socket was given, in order;
// other frames are skipped.
std::vector<InnerMessage> SentGameMessages(const protocol::testing::MemorySocket& socket);

}  // namespace mahjong::test
