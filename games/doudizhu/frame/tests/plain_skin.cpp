#include "plain_skin.h"

#include <string>

#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/frame/chat_view.h"
#include "image_fixture.h"

namespace doudizhu::test {
namespace {

// A texture of four faces of w x h and the animation over them.
bool LoadLook(const char* texture, const char* animation, int w, int h) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  if (manager == nullptr) return false;
  // The animation is loaded last, so finding it means that its texture is there too.
  if (manager->GetAnimation(animation) != nullptr) return true;
  ::engine::test::BmpSpec spec;
  spec.width = w * 4, spec.height = h, spec.bits = 24;
  // Four faces of w pixels at three bytes make rows of 12 * w bytes, a multiple of the 4 that BMP
  // rows are aligned to.
  spec.rows.assign(static_cast<size_t>(spec.width * 3 * h), 0x60);
  const std::string bytes = ::engine::test::EncodeBmp(spec);
  if (manager->LoadResource(engine::kResourceTexture, texture, bytes.data(), static_cast<DWORD>(bytes.size())) != 1)
    return false;
  std::string script = "<animation size=\"" + std::to_string(w) + "," + std::to_string(h) + "\">";
  // Face i begins at x = i * w: for a width of 18 at 0, 18, 36 and 54.
  for (int i = 0; i < 4; ++i)
    script += "<aniframe texresname=\"" + std::string(texture) + "\" texrange=\"" + std::to_string(i * w) + ",0," +
              std::to_string(w) + "," + std::to_string(h) + "\" alpha=\"255\"/>";
  script += "</animation>";
  return manager->LoadResource(engine::kResourceAnimation, animation, script.data(),
                               static_cast<DWORD>(script.size())) == 1;
}

}  // namespace

bool LoadPlainSkin() {
  engine::ResourceManager* manager = engine::GetResourceManager();
  if (manager == nullptr) return false;
  if (manager->GetTexture(kFrameSkin) == nullptr) {
    ::engine::test::BmpSpec spec;
    spec.width = 480, spec.height = 540, spec.bits = 24;
    spec.rows.assign(480 * 3 * 540, 0xC0);
    const std::string bytes = ::engine::test::EncodeBmp(spec);
    if (manager->LoadResource(engine::kResourceTexture, kFrameSkin, bytes.data(), static_cast<DWORD>(bytes.size())) != 1)
      return false;
  }
  for (const std::string name : {"close", "restore", "max", "min", "pay", "shop", "help", "setup", "sendchat"}) {
    // The four window buttons are 18 wide, the others 40.
    const bool window_button = name == "close" || name == "restore" || name == "max" || name == "min";
    if (!LoadLook(("frame.button" + name + "faces").c_str(), ("frame.button" + name).c_str(), window_button ? 18 : 40,
                  18))
      return false;
  }
  return LoadLook("frame.editscrolllastfaces", "frame.editscrolllast", 11, 10) &&
         LoadLook("frame.editscrollmovefaces", "frame.editscrollmove", 11, 10) &&
         LoadLook("frame.editscrollnextfaces", "frame.editscrollnext", 11, 10);
}

}  // namespace doudizhu::test
