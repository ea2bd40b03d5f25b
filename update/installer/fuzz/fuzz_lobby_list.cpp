// The installer's "Update\Lobby\Lobby.xml" from outside (the lobby's update
// server sends it): read as the install reads it. An entry whose folder or
// name is not plain and relative, read as a valid list, is a finding: the
// install would name a place outside the lobby's folder.
#include <string>
#include <vector>

#include "platform/fuzz/extract_check.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"
#include "update/core/TaskPaths.h"
#include "update/installer/LobbyInstall.h"
#include "utility/LogRecord.h"

// LoadLobbyList takes a path, so the input is written to a scratch file first. A refused list ends
// the run with 0; only entries of an accepted list are checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static is initialised once, on the first input, so the threshold is not set again for later
  // ones.
  static const bool quiet = (utility::SetLogThreshold(utility::LogFatal + 1), true);
  (void)quiet;
  const std::filesystem::path file = fuzz_check::ScratchFolder("lobby_list_fuzz") / "Lobby.xml";
  fuzz_check::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  patchagent::LobbyList list;
  if (!patchagent::LoadLobbyList(platform::ToSystemPath(file.string()), &list)) return 0;
  for (const patchagent::InstallEntry& entry : list.entries) {
    fuzz_check::Check(update::IsPlainRelativePath(entry.directory), "a list folder that leaves the lobby's folder");
    // The backslash needs a character-aware search: 0x5C can be the second byte of a GBK
    // character, as in the seed "\xB1\x5C.txt". '/' is below the range of second bytes, so a plain
    // find is enough for it.
    fuzz_check::Check(!entry.name.empty() && platform::FindFirstChar(entry.name, '\\') == std::string::npos &&
                          entry.name.find('/') == std::string::npos && update::IsPlainRelativePath(entry.name),
                      "a list file name that is not one plain name");
    patchagent::PackageZipPath("C:\\Game\\", entry);
  }
  return 0;
}

// In the first seed X gets the folder "", Y "Skins" and W "Skins\Deep", while P below ZipPackages
// gives no entry. In the second only the outer "Lobby" is dropped, so the file's folder is
// "Lobby".
std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Package Version=\"9\">"
      "<Directory Name=\"Lobby\"><!-- first a comment -->"
      "<File Name=\"X\" Size=\"30\" ZipSize=\"12\" MD5=\"m\"/>"
      "<Directory Name=\"Skins\">some text<File Name=\"Y\" Size=\"70\" ZipMD5=\"z\"/>"
      "<Directory Name=\"Deep\"><!-- --><File Name=\"W\" Size=\"x\"/></Directory></Directory>"
      "<ZipPackages><Package Name=\"P\"><File MD5=\"m\"/></Package></ZipPackages>"
      "</Directory></Package>",
      "<Package Version=\"3.1\"><Directory Name=\"Lobby\"><Directory Name=\"Lobby\">"
      "<File Name=\"大厅.exe\" Size=\"2147483647\" ZipSize=\"-1\"/></Directory></Directory></Package>",
      "<Package><Directory Name=\"Lobby\"><File Name=\"\xB1\x5C.txt\"/></Directory></Package>",
      "<Package><Directory Name=\"Lobby\"><File Name=\"\xD5/x\"/></Directory></Package>",
      "<Package><Directory Name=\"..\"><File Name=\"a\\b\"/></Directory><Directory/></Package>",
  };
}
