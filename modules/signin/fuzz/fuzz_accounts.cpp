// The remembered accounts on outside bytes: the first byte picks the reader,
// the rest is either a deciphered document (ReadAccountXml) or a whole
// accounts file (AccountFile::Load, over a key of a fixed hardware text).
// Every entry read must hold terminated texts, and its document written
// again must read back to as many entries. A crash or a broken entry is a
// finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "signin/RememberedAccounts.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHardware[] = "****************00000001000000ff0000000000-1a-2b-3c-4d-5e";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_accounts: %s\n", what);
    std::abort();
  }
}

const fs::path& File() {
  static const fs::path file = [] {
    fs::path f = fs::temp_directory_path() / ("accounts_fuzz_" + std::to_string(getpid()));
    fs::create_directories(f);
    return f / signin::kAccountsFileName;
  }();
  return file;
}

template <size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}

void CheckEntries(const signin::AccountList& accounts) {
  for (const signin::UserInfoEntry& e : accounts) {
    Check(Terminated(e.Username) && Terminated(e.Password) && Terminated(e.UserPTID) && Terminated(e.EMail),
          "an entry text without its end");
  }
  signin::AccountList again;
  const std::string xml = signin::BuildAccountXml(accounts);
  signin::ReadAccountXml(xml.data(), xml.size(), 3, &again);
  Check(again.size() == accounts.size(), "a written document reads back to another number of entries");
}

signin::AccountList Sample() {
  signin::AccountList accounts(2);
  auto it = accounts.begin();
  it->AreaID = 3, it->AreaTypeID = 4, it->NumberID = 4242, it->LoginType = 1;
  signin::SetEntryText(it->Username, "name");
  signin::SetEntryText(it->EMail, "name@example.com");
  ++it;
  it->AreaID = 0, it->NumberID = 7;
  signin::SetEntryText(it->Username, "游客");
  return accounts;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  const signin::AccountList accounts = Sample();
  signin::AccountFile file;
  file.SetKey(kHardware);
  std::string saved;
  if (file.Save(platform::ToSystemPath(File().string()).c_str(), accounts)) {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    saved = bytes.str();
  }
  return {std::string(1, '\0') + signin::BuildAccountXml(accounts), std::string(1, '\1') + saved};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* body = reinterpret_cast<const char*>(data + 1);
  signin::AccountList accounts;
  if ((data[0] & 1) == 0) {
    signin::ReadAccountXml(body, size - 1, 3, &accounts);
  } else {
    std::ofstream(File(), std::ios::binary | std::ios::trunc).write(body, static_cast<std::streamsize>(size - 1));
    signin::AccountFile file;
    file.SetKey(kHardware);
    file.Load(platform::ToSystemPath(File().string()).c_str(), 3, &accounts);
  }
  CheckEntries(accounts);
  return 0;
}
