// This generation's pack on an outside archive in memory: entries looked up
// and read, then the whole pack extracted into a folder of its own. A crash,
// a read past the buffer, or a file written outside that folder is a finding.
#include <algorithm>
#include <string>
#include <vector>

#include "chess/engine/pack.h"
#include "platform/fuzz/extract_check.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"

namespace {

namespace fs = std::filesystem;
using fuzz_check::Check;

const fs::path& Folder() { return fuzz_check::ScratchFolder("chess_pack_fuzz"); }

}  // namespace

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds = fuzz_seed::EscapingZips();
  seeds.push_back(
      fuzz_seed::StoredZip({{"Config.ini", "[Game]\r\nLevel=3\r\n"}, {"skin/", ""}, {"skin/board.xml", "<b/>"}}));
  return seeds;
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
  fuzz_check::OnlyInside(Folder(), {destination}, destination);
  return 0;
}
