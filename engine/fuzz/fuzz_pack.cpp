// PackMemory::OpenMemory on outside bytes, then every entry read back.
#include "engine/pack/pack_memory.h"
#include "platform/fuzz/fuzz.h"
#include "pack/zip_io.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Lists the entry names of each input through the zip reader, then opens the same bytes as a pack
// under two passwords and reads the listed entries back. The seeds are packs written to a
// temporary file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The entry names, as the archive lists them.
  std::vector<std::string> names;
  if (unzFile zip = engine::OpenZipFromMemory(data, size)) {
    // At most 64 names are kept, which bounds the reads below.
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK && names.size() < 64; r = unzGoToNextFile(zip)) {
      char name[260] = {};
      unz_file_info64 info;
      // The zeroed buffer is offered one byte short, so a long name still ends in a null.
      if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) break;
      names.emplace_back(name);
    }
    unzClose(zip);
  }
  engine::IPack* pack = engine::CreatePackMemory();
  for (const char* password : {"", "fuzz"}) {
    if (!pack->OpenMemory(data, size, password)) continue;
    for (const std::string& name : names) {
      DWORD length = pack->GetFileSize(name.c_str());
      // The reported size is capped at 1 MiB, so a false one cannot demand a huge buffer; size 0
      // still gets one byte.
      std::vector<uint8_t> buffer(length < (1u << 20) ? length + 1 : (1u << 20));
      pack->ReadFile(name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
      pack->GetFileCrc(name.c_str());
    }
    pack->Exists("missing");
    pack->Close();
  }
  pack->Release();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds;
  // The process id keeps parallel runs from sharing a file.
  std::string path = "/tmp/engine-fuzz-seed-" + std::to_string(getpid()) + ".zip";
  for (const char* password : {"", "fuzz"}) {
    engine::IPack* pack = engine::CreatePackMemory();
    if (pack->OpenFile(path.c_str(), password, 1)) {
      pack->AddData("Index.xml", "<Index><Texture name=\"a\"/></Index>", 34);
      pack->AddData("Res/Data.bin", "0123456789012345678901234567890123456789", 40);
      pack->Close();
    }
    pack->Release();
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    seeds.push_back(bytes.str());
  }
  std::remove(path.c_str());
  return seeds;
}
