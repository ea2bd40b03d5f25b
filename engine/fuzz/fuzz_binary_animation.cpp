// ResourceManager::LoadBinaryAnimation on outside binary animation data.
#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"
#include "platform/fuzz/fuzz.h"

namespace {

// Feeds each input to the binary animation reader and deletes the result, with one static manager
// kept across inputs. Word and Text build the seed: numbers go out as four bytes, low byte first,
// and texts as a length word followed by their characters.
void Word(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Text(std::string* out, const std::string& text) {
  Word(out, static_cast<uint32_t>(text.size()));
  *out += text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::ResourceManager manager;
  delete manager.LoadBinaryAnimation("Fuzz.x", data, static_cast<DWORD>(size));
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  std::string seed;
  for (uint32_t word : {0x494E4189u, 0x020502D2u, 1u, 36u, 16u, 8u, 1u, 2u, 0u}) Word(&seed, word);
  for (int frame = 0; frame < 2; ++frame) {
    std::string record;
    Text(&record, "key");
    for (uint32_t v : {2u, 1u, 3u, 4u}) Word(&record, v);
    Text(&record, "Skin.tex");
    for (uint32_t v : {0u, 0u, 8u, 8u}) Word(&record, v);
    record.push_back('\xff');
    Text(&record, frame == 0 ? "Fx.hit" : "");
    // The record is built apart because its byte count is written in front of it.
    Word(&seed, static_cast<uint32_t>(record.size()));
    seed += record;
  }
  return {seed};
}
