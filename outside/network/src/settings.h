// The transport's settings: section [Network] of the work tree's
// Settings.ini (outside/network.h names the keys and their defaults).
#pragma once

namespace network {

// Milliseconds of the key, between 1 and `max`; `fallback` when the file
// or the key is missing or out of range.
int SettingMs(const char* key, int fallback, int max);

// The web request time-out in force (WebTimeoutMs).
int WebTimeoutMs();
// How long a connect through a proxy may take, handshake included
// (ProxyTimeoutMs).
int ProxyTimeoutMs();

}  // namespace network
