// This generation's pack on an outside archive in memory: entries looked up
// and read, then the whole pack extracted into a folder of its own. A crash,
// a read past the buffer, or a file written outside that folder is a finding.
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chess/engine/pack.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/zip_seed.h"
#include "platform/kernel/path.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_pack: %s\n", what);
    std::abort();
  }
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("chess_pack_fuzz_" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  return {
      fuzz_seed::StoredZip({{"Config.ini", "[Game]\r\nLevel=3\r\n"}, {"skin/", ""}, {"skin/board.xml", "<b/>"}}),
      fuzz_seed::StoredZip({{"../escape.txt", "out"}, {"C:/x.txt", "drive"}, {"ok.txt", "in"}}),
      fuzz_seed::StoredZip({{"a\\..\\..\\b.txt", "back"}, {"/abs.txt", "abs"}}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path destination = Folder() / "out";
  chess::engine::PackMemory* pack = chess::engine::CreatePack();
  if (pack == nullptr) return 0;
  if (pack->OpenMemory(data, size, nullptr)) {
    for (const char* name : {"Config.ini", "skin/board.xml", "skin\\board.xml", "ok.txt"}) {
      if (!pack->Exists(name)) continue;
      pack->GetFileCrc(name);
      const DWORD length = pack->GetFileSize(name);
      std::vector<char> buffer(std::min<DWORD>(length, 1 << 20) + 1);
      Check(pack->ReadFile(name, buffer.data(), static_cast<DWORD>(buffer.size())) <= buffer.size(),
            "a read of more than the buffer");
    }
    pack->ExtractAll(platform::ToSystemPath(destination.string()).c_str(), nullptr);
    pack->Close(nullptr);
  }
  pack->Release();
  for (const auto& entry : fs::directory_iterator(Folder())) {
    Check(entry.path() == destination, "a file written outside the destination");
  }
  std::error_code ec;
  fs::remove_all(destination, ec);
  return 0;
}
