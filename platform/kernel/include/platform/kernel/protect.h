// Per-user protected store: secrets sealed with AES-256-GCM under a key
// that only the user can read, and named credentials kept sealed on disk.
//
// The store folder is $PLATFORM_PROTECT when set, else
// $XDG_CONFIG_HOME/gameplatform/protect, else ~/.config/gameplatform/protect
// (mode 0700). It holds "key" (32 random bytes, mode 0600, made on first
// use) and "credentials" (sealed entries, mode 0600). A key file or folder
// that is not the user's own or is open to others is refused, never used.
#pragma once

#include <string>
#include <string_view>

namespace platform::protect {

inline constexpr const char* kEnvProtectFolder = "PLATFORM_PROTECT";

// The store folder in use ("" when it cannot be made private).
std::string StoreFolder();
// Points the store at another folder for this process ("" = back to the
// environment's choice). For tests.
void SetStoreFolder(const std::string& folder);

// Seals `plain` (any bytes). False when the store is unusable.
bool Protect(std::string_view plain, std::string* sealed);
// Opens what Protect sealed with this user's key. False for anything else:
// a foreign or damaged blob, another user's key, plain text.
bool Unprotect(std::string_view sealed, std::string* plain);

// The same, with the sealed bytes as lower-case hexadecimal text (the form
// callers keep in their files). "" when sealing failed.
std::string ProtectToHex(std::string_view plain);
bool UnprotectHex(std::string_view hex, std::string* plain);
// Whether hex text has the form ProtectToHex gives, whether or not it opens
// with this user's key.
bool LooksSealedHex(std::string_view hex);

// Named credentials ("SignInPanel.Proxy", ...): the secret is sealed with
// its name bound in, so an entry cannot be moved to another name. Writes
// replace the file atomically under a lock. Empty names are refused.
bool SetCredential(std::string_view name, std::string_view secret);
bool GetCredential(std::string_view name, std::string* secret);
bool DeleteCredential(std::string_view name);

// Hexadecimal text of bytes, and back (false for odd length or non-digits).
std::string ToHex(std::string_view bytes);
bool FromHex(std::string_view hex, std::string* bytes);

}  // namespace platform::protect
