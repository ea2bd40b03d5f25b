// Animation data from outside: the ".ani" loader and the script loader on
// the same bytes, then a play-back state over the frames.
#include "platform/fuzz/fuzz.h"
#include "doudizhu/engine/animation/animation.h"
#include "doudizhu/engine/xml/xml_reader.h"

#include <cstring>
#include <string>
#include <vector>

using namespace doudizhu::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> input(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  auto binary = LoadBinaryAnimation("fuzz", input.data(), static_cast<DWORD>(input.size()));
  XmlReader* reader = CreateXmlReader();
  // The script loader gets a zero behind its text while the length passed to it stays size. The
  // binary loader has to run before this, so that it sees the input without the extra byte.
  input.push_back(0);
  auto script = LoadAnimationScript(reader, "fuzz", input.data(), static_cast<DWORD>(size));
  reader->Release();
  AnimationState state;
  for (const Animation* animation : {binary.get(), script.get()}) {
    // Either loader may reject the bytes, and the other's animation is still played.
    if (animation == nullptr) continue;
    state.Clear();
    for (int i = 0; i < animation->frame_count() && i < 64; ++i) {
      AnimationFrameView* view = AnimationFramePool::Take();
      // The mask holds the delay to 0 to 3, so 1000 becomes 0; a huge delay from the input would
      // otherwise use up the 32 ticks below on one frame.
      view->delay = animation->frames[static_cast<size_t>(i)].delay & 3;
      state.AddFrame(view);
    }
    state.Play(2, animation->clip, 0);
    for (int tick = 0; tick < 32; ++tick) state.Tick();
    state.SetAlpha(animation->width, animation->height & 3, -1);
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  // The 20 is the size of the five header words; the 552 bytes behind them stay zero except for
  // the five letters at their start.
  std::string ani(20 + 552, '\0');
  const uint32_t header[5] = {kAnimationSignature, 8, 8, 1, 1};
  std::memcpy(ani.data(), header, sizeof header);
  std::memcpy(ani.data() + 20, "cards", 5);
  return {
      ani,
      "<animation size=\"8,8\" clip=\"1\"><aniframe texresname=\"a\" texrange=\"0,0,8,8\" alpha=\"255\" "
      "offset=\"1,1\" waittime=\"2\" effect=\"b\"/><aniframe texresname=\"ui.c\"/></animation>",
  };
}
