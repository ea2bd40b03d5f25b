#include "lobby/LobbyState.h"

#include "panel/GameCatalogObject.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

#include <cctype>

namespace lobby {
namespace {

GameCatalogObject* g_catalog = nullptr;
const LoginRecord* g_record = nullptr;
int32_t g_openMacLock = 0;

void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

bool IsWebScheme(const std::string& address) {
  std::string head;
  for (size_t i = 0; i < address.size() && i < 8; ++i)
    head += static_cast<char>(std::tolower(static_cast<unsigned char>(address[i])));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

void SetLobbyCatalog(GameCatalogObject* catalog) { g_catalog = catalog; }
GameCatalogObject* LobbyCatalog() { return g_catalog; }
void SetCurrentLoginRecord(const LoginRecord* record) { g_record = record; }
const LoginRecord* CurrentLoginRecord() { return g_record; }
void SetOpenMacLock(int32_t value) { g_openMacLock = value; }
int32_t OpenMacLock() { return g_openMacLock; }

std::string CatalogWebUrl(GameCatalogObject* catalog, int32_t type) {
  if (catalog == nullptr) return {};
  char buffer[259] = {};
  if (!catalog->GetWebUrl(type, buffer, sizeof buffer)) return {};
  return buffer;
}

std::string PercentEncode(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string FillMemberPlaceholders(std::string address, const LoginRecord& record) {
  ReplaceAll(address, "{AREAID}", std::to_string(record.areaId));
  ReplaceAll(address, "{NUMBERID}", std::to_string(record.numberId));
  ReplaceAll(address, "{USERNAME}", PercentEncode(LoginRecord::Text(record.accountName)));
  return address;
}

bool OpenWebPage(HWND owner, const std::string& address) {
  if (!IsWebScheme(address)) return false;
  const HINSTANCE started = ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return static_cast<uint32_t>(started) > 32;
}

}  // namespace lobby
