#include "panel/ProxySettingsFile.h"

#include "record_bytes.h"

using panel_bytes::SetTextField;

void ProxySettingsFile::FillHeader() {
  magic = kMagic;
  version = kVersion;
  recordSize = kSize;
  reserved0 = 0;
}

void ProxySettingsFile::SetHost(std::string_view text) { SetTextField(host, text, kTextLimit); }
void ProxySettingsFile::SetPort(std::string_view text) { SetTextField(port, text, kTextLimit); }
void ProxySettingsFile::SetUser(std::string_view text) { SetTextField(user, text, kTextLimit); }
void ProxySettingsFile::SetPassword(std::string_view text) { SetTextField(password, text, kTextLimit); }

namespace {

template <class Io, class Record>
void WalkProxySettings(Io& io, Record& r) {
  io.U32(0, r.magic);
  io.U32(4, r.version);
  io.U32(8, r.recordSize);
  io.U32(12, r.reserved0);
  io.U16(16, r.proxyKind);
  io.Raw(18, r.host);
  io.Raw(82, r.port);
  io.Raw(146, r.user);
  io.Raw(210, r.password);
  io.Raw(274, r.reserved1);
}

}  // namespace

ProxySettingsImage EncodeProxySettings(const ProxySettingsFile& record) {
  ProxySettingsImage image{};
  panel_bytes::Encoder io(image.data());
  WalkProxySettings(io, record);
  return image;
}

bool DecodeProxySettings(const uint8_t* data, size_t size, ProxySettingsFile* record) {
  if (!data || !record || size != ProxySettingsFile::kSize) return false;
  ProxySettingsFile decoded;
  panel_bytes::Decoder io(data);
  WalkProxySettings(io, decoded);
  *record = decoded;
  return true;
}
