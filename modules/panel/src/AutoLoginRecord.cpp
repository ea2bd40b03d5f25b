#include "panel/AutoLoginRecord.h"

#include "record_bytes.h"

using panel_bytes::SetTextField;

void AutoLoginRecord::SetAccountName(std::string_view text) { SetTextField(accountName, text, kAccountLimit); }
void AutoLoginRecord::SetPassword(std::string_view text) { SetTextField(password, text, kPasswordLimit); }
void AutoLoginRecord::SetProxyHost(std::string_view text) { SetTextField(proxyHost, text, kProxyTextLimit); }
void AutoLoginRecord::SetProxyUser(std::string_view text) { SetTextField(proxyUser, text, kProxyTextLimit); }
void AutoLoginRecord::SetProxyPassword(std::string_view text) {
  SetTextField(proxyPassword, text, kProxyTextLimit);
}

namespace {

template <class Io, class Record>
void WalkAutoLoginRecord(Io& io, Record& r) {
  io.U8(0, r.marker);
  io.Raw(1, r.reserved0);
  io.U32(4, r.areaId);
  io.U32(8, r.areaTypeId);
  io.Raw(12, r.accountName);
  io.Raw(63, r.password);
  io.Raw(95, r.reserved1);
  io.U16(194, r.proxyKind);
  io.U16(196, r.proxyPort);
  io.Raw(198, r.proxyHost);
  io.Raw(230, r.proxyUser);
  io.Raw(262, r.proxyPassword);
  io.Raw(294, r.reserved2);
}

}  // namespace

AutoLoginImage EncodeAutoLoginRecord(const AutoLoginRecord& record) {
  AutoLoginImage image{};
  panel_bytes::Encoder io(image.data());
  WalkAutoLoginRecord(io, record);
  return image;
}

bool DecodeAutoLoginRecord(const uint8_t* data, size_t size, AutoLoginRecord* record) {
  if (!data || !record || size != AutoLoginRecord::kSize) return false;
  AutoLoginRecord decoded;
  panel_bytes::Decoder io(data);
  WalkAutoLoginRecord(io, decoded);
  *record = decoded;
  return true;
}
