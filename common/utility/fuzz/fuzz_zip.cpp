// The zip reader and extractor on an outside archive: its entries listed and
// read, then the whole archive extracted (1 MB bound) into a folder of its
// own. A crash, or any file written outside that folder, is a finding.
#include <cstring>
#include <string>
#include <vector>

#include "platform/fuzz/extract_check.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "utility/ZipFileReader.h"

namespace {

namespace fs = std::filesystem;
using fuzz_check::Check;

const fs::path& Folder() { return fuzz_check::ScratchFolder("zip_fuzz"); }

}  // namespace

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds = fuzz_seed::EscapingZips();
  seeds.push_back(
      fuzz_seed::StoredZip({{"Config.ini", "[Server]\r\nHost=127.0.0.1\r\n"}, {"res/", ""}, {"res/a.txt", "abc"}}));
  return seeds;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path archive = Folder() / "pkg.zip";
  const fs::path destination = Folder() / "out";
  fuzz_check::WriteFile(archive, std::string_view(reinterpret_cast<const char*>(data), size));
  {
    utility::ZipFileReader zip;
    if (zip.Open(platform::ToSystemPath(archive.string()).c_str())) {
      const unsigned count = zip.EntryCount();
      std::vector<char> buffer(4096);
      for (unsigned i = 0; i < count && i < 64; ++i) {
        utility::ZipEntryInfo info{};
        if (!zip.GetEntryInfo(&info)) break;
        Check(std::memchr(info.name, 0, sizeof info.name) != nullptr, "an entry name without its end");
        if (zip.OpenEntry()) {
          int64_t total = 0;
          int n = 0;
          while ((n = zip.ReadEntry(buffer.data(), static_cast<unsigned>(buffer.size()))) > 0 && total < (1 << 20))
            total += n;
          zip.CloseEntry();
        }
        if (!zip.NextWithExtension(nullptr)) break;
      }
      zip.ExtractAll(platform::ToSystemPath(destination.string()).c_str(), false, 1 << 20);
    }
  }
  fuzz_check::OnlyInside(Folder(), {archive, destination}, destination);
  return 0;
}
