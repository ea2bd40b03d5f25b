// This generation's resource packs from outside (the client's skin packs):
// an archive attached with and without a password, its files looked up by
// the names the client asks for (any case, either separator) and read, an
// image among them decoded.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/fuzz/extract_check.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/picture_seed.h"
#include "platform/kernel/path.h"
#include "tilematch/engine/image/image_decoders.h"
#include "tilematch/engine/pack/resource_packs.h"

using namespace tilematch::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path archive = fuzz_check::ScratchFolder("tilematch_pack_fuzz") / "skin.pak";
  fuzz_check::WriteFile(archive, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string path = platform::ToSystemPath(archive.string());
  if (AttachPack(path.c_str(), size > 0 && (data[0] & 1) ? DefaultDataPackPassword() : nullptr) == 1) {
    for (const char* name : {"Config.ini", "skin/board.xml", "SKIN\\BOARD.XML", "skin\\tile.png", "ok.txt"}) {
      DWORD length = 0;
      std::unique_ptr<void, decltype(&std::free)> bytes(LoadPackedFile(name, &length), &std::free);
      if (bytes && length > 0) std::unique_ptr<Bitmap>(LoadImageFromMemory(bytes.get(), length));
    }
  }
  DetachAllPacks();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds = fuzz_seed::EscapingZips();
  seeds.push_back(fuzz_seed::StoredZip({{"Config.ini", "[Game]\r\nLevel=3\r\n"},
                                        {"skin/", ""},
                                        {"skin/board.xml", "<b/>"},
                                        {"skin/tile.png", fuzz_seed::Png()}}));
  return seeds;
}
