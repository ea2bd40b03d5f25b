// Skin image lists and their sheets from outside (skin folders): an input
// is a list (first byte even), whose sheet is a real picture beside it, or
// a sheet (first byte odd) that a real list names. The list's images are
// looked up and drawn into a small picture; the manager is emptied for the
// next input.
#include <string>
#include <vector>

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "platform/fuzz/draw_target.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/picture_seed.h"
#include "platform/fuzz/scratch.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/path.h"

namespace {

const char kList[] =
    "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<ImageList Name=\"Update\" Imagefile=\"Sheet.png\" RelativePath=\"1\">"
    "<Image Name=\"BGTopLeft\" XPos=\"0\" YPos=\"0\" Width=\"1\" Height=\"1\"/>"
    "<Image Name=\"BGCenter\" XPos=\"1\" YPos=\"1\" Width=\"1\" Height=\"1\"/></ImageList>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::filesystem::path& folder = fuzz_check::ScratchFolder("skin_images_fuzz");
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool list_given = (data[0] & 1) == 0;
  fuzz_check::WriteFile(folder / "Update.xml", list_given ? rest : std::string(kList));
  fuzz_check::WriteFile(folder / "Sheet.png", list_given ? fuzz_seed::Png() : rest);
  QrLib::SkinImageManager& skins = QrLib::SkinImageManager::Instance();
  skins.LoadXml(platform::ToSystemPath((folder / "Update.xml").string()));
  fuzz_draw::Picture picture(32, 32);
  {
    QrLib::SkinDC skin(picture.dc(), FALSE);
    for (const char* key : {"Update.BGTopLeft", "Update.BGCenter", "Update."}) {
      if (QrLib::SkinImage* image = skins.GetImage(key)) {
        skin.DrawImageAt(image, 1, 1, 200);
        skin.StretchImage(image, 0, 0, 30, 7);
      }
    }
  }
  skins.Clear();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  auto input = [](char head, const std::string& body) { return head + body; };
  return {
      input('\0', kList),
      input('\0', "<ImageList Name=\"Update\" Imagefile=\"Sheet.png\" RelativePath=\"1\"><!-- first -->"
                   "<Image Name=\"BGCenter\" XPos=\"-3\" YPos=\"70000\" Width=\"99999\" Height=\"-1\"/>"
                   "</ImageList>"),
      input('\1', fuzz_seed::Png()),
  };
}
