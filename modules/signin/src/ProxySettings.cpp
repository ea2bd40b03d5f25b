/*
 * Stores the proxy settings in a fixed-size file and hands them to a socket. The password takes a
 * separate path: it goes to the credential store, and the file gets a copy of the record with that
 * field blanked. Reading accepts only a file of the exact size with a valid header.
 */
#include "signin/ProxySettings.h"

#include <cstdlib>
#include <cstring>

#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "outside/network.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/protect.h"
#include "outside/transport.h"

namespace signin {

namespace {

// Wipes a copy that held the password.
template <class T>
void Wipe(T& bytes) {
  // Writes through a volatile pointer must be carried out, so the compiler cannot drop them
  // although the buffer is not read again.
  volatile uint8_t* p = reinterpret_cast<volatile uint8_t*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
}

}  // namespace

std::string ProxySettingsPath() {
  char path[MAX_PATH] = {};
  engine::MakeEnginePath("lobby.pxy", path, sizeof path);
  return path;
}

void WriteProxySettings(ProxySettingsFile* record) {
  if (!record) return;
  record->FillHeader();
  // The blanking is done on a copy, so the caller's record keeps its password and can still be
  // used for a connection.
  ProxySettingsFile stored = *record;
  const std::string_view password = LoginRecord::Text(stored.password);
  // An empty password removes the stored credential, so an old one does not outlive a save with
  // the field left blank.
  if (password.empty()) {
    platform::protect::DeleteCredential(kProxyCredentialName);
  } else {
    platform::protect::SetCredential(kProxyCredentialName, password);
  }
  std::memset(stored.password, 0, sizeof stored.password);
  ProxySettingsImage image = EncodeProxySettings(stored);
  if (engine::FileStream* file = engine::OpenFileStream(ProxySettingsPath().c_str(), engine::kFileWrite | engine::kFileCreate)) {
    file->Write(image.data(), static_cast<DWORD>(image.size()));
    file->Close();
    file->Release();
  }
}

void SaveProxySettingsFromRecord(const AutoLoginRecord* record) {
  if (!record) return;
  ProxySettingsFile settings;
  settings.proxyKind = record->proxyKind;
  settings.SetHost(LoginRecord::Text(record->proxyHost));
  // The login record holds the port as a number, the settings file as text.
  settings.SetPort(std::to_string(record->proxyPort));
  settings.SetUser(LoginRecord::Text(record->proxyUser));
  settings.SetPassword(LoginRecord::Text(record->proxyPassword));
  WriteProxySettings(&settings);
  std::memset(settings.password, 0, sizeof settings.password);
}

// A missing file, a wrong size or a short read leaves the record as the caller passed it; a bad
// header resets it to defaults.
void ReadProxySettings(ProxySettingsFile* record) {
  if (!record) return;
  engine::FileStream* file = engine::OpenFileStream(ProxySettingsPath().c_str(), engine::kFileRead | engine::kFileShareDenyNone);
  if (!file) return;
  if (file->GetLength() == static_cast<int64_t>(ProxySettingsFile::kSize)) {
    ProxySettingsImage image{};
    if (file->Read(image.data(), static_cast<DWORD>(image.size())) == image.size()) {
      DecodeProxySettings(image.data(), image.size(), record);
      if (!record->HasValidHeader()) *record = ProxySettingsFile{};
    }
    Wipe(image);
  }
  file->Close();
  file->Release();
}

void ApplyProxySettings(const ProxySettingsFile& record, TransportSocket* socket) {
  if (!socket) return;
  if (record.proxyKind == 0) {
    socket->SetProxy(0, 0, nullptr, nullptr, nullptr);
    return;
  }
  // Each buffer is one byte longer than its field and zeroed, so a field that fills its whole
  // array still ends in a NUL.
  char host[sizeof record.host + 1] = {}, port[sizeof record.port + 1] = {};
  char user[sizeof record.user + 1] = {}, password[sizeof record.password + 1] = {};
  std::memcpy(host, record.host, sizeof record.host);
  std::memcpy(port, record.port, sizeof record.port);
  std::memcpy(user, record.user, sizeof record.user);
  std::memcpy(password, record.password, sizeof record.password);
  socket->SetProxy(record.proxyKind, std::atoi(port), host, user, password);
  std::memset(password, 0, sizeof password);
}

}  // namespace signin
