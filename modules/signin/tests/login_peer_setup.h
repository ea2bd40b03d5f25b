// What the login tests give the login server peer: the player's answer and
// the expected sign-in request of the account "player1" with the password
// "secret1" in area 3, area type 4, and catalogue list files as the server
// pushes them.
#pragma once

#include <cstdint>
#include <string>

#include "peers/login_role.h"

namespace signin_test {

// Two download centres, the answer of a new player "Player1" (number id
// 4242) with props 11, 12, 13, and the request expected from this machine
// and desktop.
peers::LoginPeerConfig PlayerLoginConfig();

// A list file: the XML compressed, the digest 16 times `digest`.
peers::LoginFile ListFile(uint16_t id, const std::string& name, const std::string& xml, uint8_t digest);
// The file as stored: its 288-byte header, then the compressed bytes.
std::string HeaderAndBytes(const peers::LoginFile& file);
// The catalogue list of area type 4: its login server on `port`, a test
// server on `port` and the game server 5.
std::string CatalogXml(int port);

}  // namespace signin_test
