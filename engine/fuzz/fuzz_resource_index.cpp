// ResourceManager::LoadResourceIndex on outside index text (from memory),
// on a manager of its own per input.
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "platform/fuzz/fuzz.h"

// Loads each input twice as a resource index, with a last argument of 0 and then 1, into a manager
// that lives for this one call. The second load meets whatever the first one left in the manager.
// DetachAllPacks comes last, so that packs attached for one input do not carry over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::ResourceManager manager;
  manager.LoadResourceIndex(reinterpret_cast<const char*>(data), static_cast<DWORD>(size), nullptr, 0);
  manager.LoadResourceIndex(reinterpret_cast<const char*>(data), static_cast<DWORD>(size), nullptr, 1);
  engine::DetachAllPacks();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<resources name=\"Skin\"><packet filename=\"a.pak\"/><texture filename=\"a.png\" resname=\"a\"/>"
      "<animation filename=\"w.xml\" resname=\"w\"/><effect filename=\"c.wav\" resname=\"c\"/></resources>"
      "<Resources><stream filename=\"m.ogg\" resname=\"m\"/><resource filename=\"..\\x\" resname=\"x\"/>"
      "<texture filename=\"b.png\" resname=\"bad/name\"/></Resources>",
      "<resources name=\"a.b\"/>",
  };
}
