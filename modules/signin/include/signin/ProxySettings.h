// "lobby.pxy" under the engine's base directory: the player's proxy for
// the connections to the platform's servers. The password is kept in the
// per-user protected store under the transport's own entry
// (kProxyCredentialName); the file's password field is written as zeros.
#pragma once

#include "panel/AutoLoginRecord.h"
#include "panel/ProxySettingsFile.h"

#include <string>

class TransportSocket;

namespace signin {

// The file's path (engine base directory joined with "lobby.pxy").
std::string ProxySettingsPath();

// Fills the header words, keeps the password in the protected store (an
// empty one removes the entry) and writes the 276 bytes with a zero
// password field. Nothing is written when the file cannot be opened.
void WriteProxySettings(ProxySettingsFile* record);
// From the proxy fields of an automatic-login record; nothing for null.
void SaveProxySettingsFromRecord(const AutoLoginRecord* record);
// The caller's zeroed record: filled only from a file of exactly 276 bytes
// with this format's magic and version, else left (or made) zero.
void ReadProxySettings(ProxySettingsFile* record);

// Kind 0: direct. Otherwise the kind, the port text's leading digits, host,
// user and the password field; an empty field makes the transport take the
// protected store's entry.
void ApplyProxySettings(const ProxySettingsFile& record, TransportSocket* socket);

}  // namespace signin
