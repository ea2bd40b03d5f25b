// The older engine's packs from outside (the client's skin packs): an
// archive attached with and without a password and its files looked up by
// the names the client asks for (any letter case, either separator) and
// read whole.
#include <string>
#include <vector>

#include "doudizhu/engine/pack/file_data.h"
#include "platform/fuzz/extract_check.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"

using namespace doudizhu::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path archive = fuzz_check::ScratchFolder("doudizhu_pack_fuzz") / "skin.pak";
  fuzz_check::WriteFile(archive, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string path = platform::ToSystemPath(archive.string());
  if (AttachResourcePack(path.c_str(), size > 0 && (data[0] & 1) ? "secret" : nullptr) != 0) {
    for (const char* name : {"Config.ini", "CONFIG.INI", "skin/table.xml", "skin\\table.xml", "ok.txt", ""}) {
      DWORD length = 0;
      if (uint8_t* bytes = LoadFileData(name, &length)) {
        volatile uint8_t last = length > 0 ? bytes[length - 1] : 0;
        (void)last;
        FreeFileData(bytes);
      }
    }
  }
  DetachAllResourcePacks();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds = fuzz_seed::EscapingZips();
  seeds.push_back(fuzz_seed::StoredZip(
      {{"Config.ini", "[Game]\r\nLevel=3\r\n"}, {"skin/", ""}, {"skin/table.xml", "<t/>"}, {"SKIN\\TABLE.XML", "<u/>"}}));
  return seeds;
}
