// This generation's resources from outside (the client's skin pack): the
// same bytes read as a resource list, as a picture and as an animation
// script, all through the generation's manager with its list and animation
// rules, the resources made and the manager emptied for the next input
// (the process has one manager: a released one is never made again).
// Its INI reader is the core's own (the engine's INI target).
#include <string>
#include <vector>

#include "chess/engine/resource_manager.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/picture_seed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pools = engine::InitObjectPools() != 0;
  if (!pools || size == 0) return 0;
  namespace chess_engine = chess::engine;
  const char* text = reinterpret_cast<const char*>(data);
  const DWORD length = static_cast<DWORD>(size);
  chess_engine::LoadResourceIndex(text, length, nullptr, 0);
  // A bottom-up BMP is turned top-down in the given block: a writable copy.
  std::vector<char> block(data, data + size);
  if (chess_engine::LoadResource(engine::kResourceTexture, "Fuzz.picture", block.data(), length))
    chess_engine::GetResource(engine::kResourceTexture, "Fuzz.picture");
  if (chess_engine::LoadResource(engine::kResourceAnimation, "Fuzz.animate", data, length))
    chess_engine::GetResource(engine::kResourceAnimation, "Fuzz.animate");
  if (engine::ResourceManager* manager = chess_engine::GetResourceManager()->core()) manager->UnloadAll();
  engine::DetachAllPacks();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<resources name=\"Board\"><package filename=\"a.pak\"/><texture filename=\"a.png\" resname=\"a\"/>"
      "<animate filename=\"w.xml\" resname=\"w\"/><effect filename=\"c.wav\" resname=\"c\"/>"
      "<stream filename=\"m.ogg\" resname=\"m\"/><resource filename=\"..\\x\" resname=\"x\"/>"
      "<texture filename=\"b.png\" resname=\"bad/name\"/></resources>",
      "<resources name=\"a.b\"/>",
      "<animate size=\"16,8\" clip=\"1\"><aniframe keyword=\"k\" delaytime=\"2\" waittime=\"3\" blendmode=\"1\" "
      "shift=\"3,4\" texture=\"a\" rectangle=\"0,0,8,8\" alpha=\"255\" effect=\"Fx.hit\"/>"
      "<aniframe texresname=\"Board.b\" texrange=\"8, 0, 8, 8\"/></animate>",
      fuzz_seed::Png(),
      fuzz_seed::Jpeg(),
      fuzz_seed::Bmp(),
      fuzz_seed::Tga(),
  };
}
