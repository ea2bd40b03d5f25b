// ResourceManager::LoadAnimationScript on outside script text.
#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"
#include "platform/fuzz/fuzz.h"

// Parses each non-empty input as an animation script under the fixed name Fuzz.x and deletes the
// result at once. The manager is static, so the first such input builds it and later ones share
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static engine::ResourceManager manager;
  delete manager.LoadAnimationScript("Fuzz.x", data, static_cast<DWORD>(size));
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<animation size=\"16,8\" clip=\"1\"><aniframe keyword=\"k\" delaytime=\"2\" waittime=\"3\" method=\"1\" "
      "offset=\"3,4\" texture=\"a\" rectangle=\"0,0,8,8\" alpha=\"255\" effect=\"Fx.hit\"/>"
      "<aniframe texresname=\"Skin.b\" texrange=\"8, 0, 8, 8\"/></animation>",
  };
}
