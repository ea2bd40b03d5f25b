#include "panel/LoginRecord.h"

#include "platform/kernel/codepage.h"
#include "record_bytes.h"

using panel_bytes::SetTextField;

void LoginRecord::SetAccountName(std::string_view text) { SetTextField(accountName, text, kAccountLimit); }
void LoginRecord::SetPtAccountId(std::string_view text) { SetTextField(ptAccountId, text, kAccountLimit); }
void LoginRecord::SetThirdText(std::string_view text) { SetTextField(thirdText, text, kAccountLimit); }
void LoginRecord::SetNickname(std::string_view text) { SetTextField(nickname, text, kNicknameLimit); }
void LoginRecord::SetTypedAccount(std::string_view text) { SetTextField(typedAccount, text, kAccountLimit); }
void LoginRecord::SetPassword(std::string_view text) { SetTextField(password, text, kPasswordLimit); }
void LoginRecord::SetFurtherText(std::string_view text) { SetTextField(furtherText, text, kFurtherTextLimit); }

void LoginRecord::SetResultWord(std::string_view text) {
  SetTextField(resultWord, text, kResultWordLimit);
  newPlayer = platform::EqualsNoCase(Text(resultWord), "newplayer") ? 1 : 0;
}

namespace {

// One description of the layout, walked by the encoder and the decoder.
template <class Io, class Record>
void WalkLoginRecord(Io& io, Record& r) {
  io.I32(0, r.areaId);
  io.I32(4, r.areaTypeId);
  io.I32(8, r.numberId);
  io.I32(12, r.vipLevel);
  io.I32(16, r.loginType);
  io.I32(20, r.vipTime);
  io.Raw(24, r.accountName);
  io.Raw(75, r.ptAccountId);
  io.Raw(126, r.thirdText);
  io.Raw(177, r.nickname);
  io.Raw(228, r.typedAccount);
  io.Raw(279, r.password);
  io.U8(312, r.sex);
  io.Raw(313, r.reserved0);
  io.I32(316, r.answerValue);
  io.I32(320, r.accountFlags);
  io.Raw(324, r.sessionId);
  for (int i = 0; i < 3; ++i) io.I32(340 + 4 * i, r.propsAttributes[i]);
  for (int i = 0; i < 5; ++i) io.I32(352 + 4 * i, r.answerValues[i]);
  io.Raw(372, r.resultWord);
  io.Raw(473, r.furtherText);
  io.I32(728, r.newPlayer);
}

}  // namespace

LoginRecordImage EncodeLoginRecord(const LoginRecord& record) {
  LoginRecordImage image{};
  EncodeLoginRecord(record, image.data());
  return image;
}

void EncodeLoginRecord(const LoginRecord& record, uint8_t* out) {
  panel_bytes::Encoder io(out);
  WalkLoginRecord(io, record);
}

bool DecodeLoginRecord(const uint8_t* data, size_t size, LoginRecord* record) {
  if (!data || !record || size != LoginRecord::kSize) return false;
  LoginRecord decoded;
  panel_bytes::Decoder io(data);
  WalkLoginRecord(io, decoded);
  *record = decoded;
  return true;
}
