// The zip reader and extractor on an outside archive: its entries listed and
// read, then the whole archive extracted (1 MB bound) into a folder of its
// own. A crash, or any file written outside that folder, is a finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/zip_seed.h"
#include "platform/kernel/path.h"
#include "utility/ZipFileReader.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_zip: %s\n", what);
    std::abort();
  }
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("zip_fuzz_" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  return {
      fuzz_seed::StoredZip({{"Config.ini", "[Server]\r\nHost=127.0.0.1\r\n"}, {"res/", ""}, {"res/a.txt", "abc"}}),
      fuzz_seed::StoredZip({{"../escape.txt", "out"}, {"C:/x.txt", "drive"}, {"ok.txt", "in"}}),
      fuzz_seed::StoredZip({{"a\\..\\..\\b.txt", "back"}, {"/abs.txt", "abs"}}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path archive = Folder() / "pkg.zip";
  const fs::path destination = Folder() / "out";
  std::ofstream(archive, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
  // Nothing beside the archive and the destination.
  for (const auto& entry : fs::directory_iterator(Folder())) {
    Check(entry.path() == archive || entry.path() == destination, "a file written outside the destination");
  }
  std::error_code ec;
  fs::remove_all(destination, ec);
  return 0;
}
