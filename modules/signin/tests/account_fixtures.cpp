#include "account_fixtures.h"

#include <zlib.h>

#include <cstring>

#include "common/aes_cfb_codec.h"
#include "engine/crypto/crypto.h"
#include "identity/testing/FakeMachine.h"
#include "protocol/packet_stream.h"
#include "signin/HardwareText.h"
#include "signin/RememberedAccounts.h"

namespace signin_test {

namespace {

void PutU32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

AesCfbCodec KeyedCodec(const std::string& hardware_text) {
  AesCfbCodec codec;
  const std::string key = signin::AccountKeyText(hardware_text);
  codec.SetKey(key.data(), 32);
  return codec;
}

}  // namespace

std::string TableHardwareText() {
  identity_testing::ScopedFakeMachine machine(identity_testing::TableMachine());
  std::string text;
  AppendHardwareText(text);
  return text;
}

std::string TableLegacyKeyText() {
  identity_testing::ScopedFakeMachine machine(identity_testing::TableMachine());
  return MakeLegacyKeyText();
}

std::string AccountsFile(const std::string& xml, const std::string& hardware_text) {
  std::string out = signin::AccountsFilePrefix();
  PutU32(&out, static_cast<uint32_t>(xml.size()));
  std::string body(xml.size(), '\0');
  KeyedCodec(hardware_text).Encrypt(xml.data(), body.data(), xml.size(), AesCfbCodec::ProtocolVector(), 0);
  return out + body;
}

std::string AccountsBody(const std::string& file, const std::string& hardware_text) {
  const size_t at = signin::kAccountsHeaderSize + signin::kAccountsFillerSize;
  if (file.size() < at + 4) return "";
  std::string body = file.substr(at + 4);
  KeyedCodec(hardware_text).Decrypt(body.data(), body.data(), body.size(), AesCfbCodec::ProtocolVector(), 0);
  return body;
}

std::string OldAccountsFile(const std::vector<OldBlock>& blocks) {
  std::string out(signin::kAccountsFillerSize, 'o');
  for (const OldBlock& b : blocks) {
    std::vector<Bytef> data(compressBound(b.xml.size()) + 16);
    uLongf n = data.size();
    compress(data.data(), &n, reinterpret_cast<const Bytef*>(b.xml.data()), b.xml.size());
    std::string block;
    PutU32(&block, b.announced ? b.announced : static_cast<uint32_t>(n));
    block.append(reinterpret_cast<const char*>(data.data()), n);
    block.resize(signin::kOldBlockSize, '\0');
    out += block;
  }
  return out;
}

std::string LegacyHeader(uint32_t version) {
  std::string out = "\x89ZK2";
  PutU32(&out, 16);
  PutU32(&out, version);
  PutU32(&out, 0x12345678);
  return out;
}

std::string LegacyRecordBytes(const LegacyEntry& entry, const std::string& key_text) {
  std::vector<uint8_t> content(2048);
  PacketStream out = PacketStream::Writer(content.data(), content.size());
  out.WriteI32(entry.flag);
  out.WriteString(entry.name.data(), entry.name.size());
  out.WriteString(entry.password.data(), entry.password.size());
  out.WriteString(entry.third.data(), entry.third.size());
  const size_t length = out.Position();
  std::string record;
  PutU32(&record, static_cast<uint32_t>(length));
  std::vector<uint8_t> enciphered(512, 0);
  engine::DesCrypt(enciphered.data(), enciphered.size(), content.data(), length, key_text.data(), key_text.size(),
                   FALSE);
  record.append(reinterpret_cast<const char*>(enciphered.data()), enciphered.size());
  return record;
}

}  // namespace signin_test
