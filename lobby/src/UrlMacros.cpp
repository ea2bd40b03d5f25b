#include "lobby/UrlMacros.h"

#include "engine/base/text_convert.h"
#include "engine/crypto/crypto.h"
#include "identity/MachineIdentity.h"
#include "lobby/LobbyServices.h"
#include "platform/kernel/codepage.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <vector>

namespace lobby {

namespace {

enum class Macro {
  kAreaTypeId, kAreaId, kNumberId, kUserName, kUserNameUrl, kUserNameUtf, kUserNameUtfUrl, kUserId, kPtId,
  kNickname, kNicknameUrl, kNicknameUtf, kNicknameUtfUrl, kPassword, kPasswordMd5, kSessionId, kSex, kHardwareId,
  kHardwareIdDisk, kHardwareIdCpu, kHardwareIdMac, kTimestamp, kLobbyVersion, kCharm, kVip, kVipTime,
};

struct MacroName {
  std::string_view name;
  Macro macro;
};

constexpr std::array<MacroName, 26> kMacros{{
    {"{AREATYPEID}", Macro::kAreaTypeId},
    {"{AREAID}", Macro::kAreaId},
    {"{NUMBERID}", Macro::kNumberId},
    {"{USERNAME}", Macro::kUserName},
    {"{USERNAME:URL}", Macro::kUserNameUrl},
    {"{USERNAME:UTF}", Macro::kUserNameUtf},
    {"{USERNAME:UTF:URL}", Macro::kUserNameUtfUrl},
    {"{USERID}", Macro::kUserId},
    {"{PTID}", Macro::kPtId},
    {"{NICKNAME}", Macro::kNickname},
    {"{NICKNAME:URL}", Macro::kNicknameUrl},
    {"{NICKNAME:UTF}", Macro::kNicknameUtf},
    {"{NICKNAME:UTF:URL}", Macro::kNicknameUtfUrl},
    {"{PASSWORD}", Macro::kPassword},
    {"{PASSWORD:MD5}", Macro::kPasswordMd5},
    {"{SESSIONID}", Macro::kSessionId},
    {"{SEX}", Macro::kSex},
    {"{HARDWAREID}", Macro::kHardwareId},
    {"{HARDWAREID:DISK}", Macro::kHardwareIdDisk},
    {"{HARDWAREID:CPU}", Macro::kHardwareIdCpu},
    {"{HARDWAREID:MAC}", Macro::kHardwareIdMac},
    {"{TIMESTAMP}", Macro::kTimestamp},
    {"{LOBBYVERSION}", Macro::kLobbyVersion},
    {"{CHARM}", Macro::kCharm},
    {"{VIP}", Macro::kVip},
    {"{VIPTIME}", Macro::kVipTime},
}};

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Raw texts go into addresses as they are; control characters never do.
std::string WithoutControls(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

std::string MachineIdText(uint32_t parts) {
  std::string id;
  try {
    GetMachineId(id, parts);
  } catch (const std::exception&) {
    id.clear();
  }
  return id.empty() ? "none" : id;
}

class MacroEvaluator {
 public:
  MacroEvaluator(uint32_t timestamp, const MacroValues& values, MacroSecrets secrets)
      : timestamp_(timestamp), values_(values), secrets_(secrets) {
    if (values.record != nullptr) record_ = *values.record;
  }

  std::string Value(Macro macro) {
    const LoginRecord& r = record_;
    switch (macro) {
      case Macro::kAreaTypeId: return std::to_string(r.areaTypeId);
      case Macro::kAreaId: return std::to_string(r.areaId);
      case Macro::kNumberId: return std::to_string(r.numberId);
      case Macro::kUserName: return WithoutControls(LoginRecord::Text(r.accountName));
      case Macro::kUserNameUrl: return UrlEncode(LoginRecord::Text(r.accountName));
      case Macro::kUserNameUtf: return LocalToUtf8(WithoutControls(LoginRecord::Text(r.accountName)));
      case Macro::kUserNameUtfUrl: return UrlEncode(LocalToUtf8(LoginRecord::Text(r.accountName)));
      case Macro::kUserId: {
        char text[17];
        std::snprintf(text, sizeof text, "%08X%08X", static_cast<uint32_t>(r.areaId), static_cast<uint32_t>(r.numberId));
        return text;
      }
      case Macro::kPtId: return WithoutControls(LoginRecord::Text(r.ptAccountId));
      case Macro::kNickname: return WithoutControls(LoginRecord::Text(r.nickname));
      case Macro::kNicknameUrl: return UrlEncode(LoginRecord::Text(r.nickname));
      case Macro::kNicknameUtf: return LocalToUtf8(WithoutControls(LoginRecord::Text(r.nickname)));
      case Macro::kNicknameUtfUrl: return UrlEncode(LocalToUtf8(LoginRecord::Text(r.nickname)));
      case Macro::kPassword:
        if (secrets_ != MacroSecrets::kReveal) return kMaskedSecret;
        return std::string(LoginRecord::Text(r.password));
      case Macro::kPasswordMd5: {
        if (secrets_ != MacroSecrets::kReveal) return kMaskedSecret;
        const std::string_view password = LoginRecord::Text(r.password);
        uint8_t digest[16] = {};
        engine::ComputeMD5(digest, password.data(), password.size());
        return Hex(digest, sizeof digest);
      }
      case Macro::kSessionId:
        if (secrets_ == MacroSecrets::kHideForLog) return kMaskedSecret;
        return Hex(r.sessionId, sizeof r.sessionId);
      case Macro::kSex: return r.sex == 0 || r.sex == '0' ? "0" : "1";
      case Macro::kHardwareId: return MachineIdText(machine_id::kAllParts);
      case Macro::kHardwareIdDisk: return MachineIdText(machine_id::kDiskPart);
      case Macro::kHardwareIdCpu: return MachineIdText(machine_id::kProcessorPart);
      case Macro::kHardwareIdMac: return MachineIdText(machine_id::kAdapterPart);
      case Macro::kTimestamp:
        return std::to_string(timestamp_ != 0 ? timestamp_ : static_cast<uint32_t>(std::time(nullptr)));
      case Macro::kLobbyVersion: return std::to_string(GetLobbyVersion());
      case Macro::kCharm: return std::to_string(values_.charm);
      case Macro::kVip: return std::to_string(r.vipLevel);
      case Macro::kVipTime: return std::to_string(r.vipTime);
    }
    return {};
  }

  // Each value is made once per expansion (the machine probes are slow).
  const std::string& CachedValue(Macro macro) {
    std::optional<std::string>& slot = cache_[static_cast<size_t>(macro)];
    if (!slot) slot = Value(macro);
    return *slot;
  }

 private:
  uint32_t timestamp_;
  MacroValues values_;
  MacroSecrets secrets_;
  LoginRecord record_{};
  std::array<std::optional<std::string>, kMacros.size()> cache_;
};

}  // namespace

int ExpandUrlMacros(std::string& text, uint32_t timestamp, const MacroValues& values, MacroSecrets secrets) {
  MacroEvaluator evaluator(timestamp, values, secrets);
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    if (open == std::string::npos) break;
    out.append(text, at, open - at);
    const MacroName* hit = nullptr;
    const std::string_view rest = std::string_view(text).substr(open);
    for (const MacroName& m : kMacros) {
      if (rest.substr(0, m.name.size()) == m.name) {
        hit = &m;
        break;
      }
    }
    if (hit != nullptr) {
      out += evaluator.CachedValue(hit->macro);
      at = open + hit->name.size();
    } else {
      out += '{';
      at = open + 1;
    }
  }
  if (at < text.size()) out.append(text, at, std::string::npos);
  text.swap(out);
  return 1;
}

std::string UrlEncode(std::string_view text) { return engine::UrlEncode(text); }

std::string LocalToUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int n = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), n, nullptr, 0);
  if (wide <= 0) return {};
  std::vector<WCHAR> buffer(static_cast<size_t>(wide));
  MultiByteToWideChar(CP_ACP, 0, text.data(), n, buffer.data(), wide);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace lobby
