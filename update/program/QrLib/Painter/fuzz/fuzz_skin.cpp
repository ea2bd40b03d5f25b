// The update program's skin store from outside (its skin folder): an input
// is a scheme (first byte 0), an image set (1) or a PNG picture (else). A
// scheme names a real image set beside it, and a set a real picture; the
// picture is read as the store reads every picture and drawn.
#include <memory>
#include <string>
#include <vector>

#include "QrLib/Painter/SkinDC.h"
#include "platform/fuzz/draw_target.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/picture_seed.h"
#include "platform/fuzz/scratch.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/path.h"
#include "update/qrlib/Painter/QrResource.h"
#include "utility/LogRecord.h"

namespace {

using update::qrlib::QrResource;

// The names here form the keys asked for after loading: set "install" with image "bar.left" is
// looked up as "install.bar.left", so an image name may itself hold a dot. Its picture,
// install.png, is the one the entry point writes.
const char kImageSet[] =
    "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<ImageSet Name=\"install\" Imagefile=\"install.png\" RelativePath=\"1\">"
    "<Image Name=\"bkg\" XPos=\"0\" YPos=\"0\" Width=\"2\" Height=\"2\"/>"
    "<Image Name=\"bar.left\" XPos=\"1\" YPos=\"1\" Width=\"5\" Height=\"10\"/><Color Name=\"text\" RGB=\"1A2B3C\"/>"
    "</ImageSet>";
// The second set, none.imageset, is not written by this code, so this scheme also takes the store
// through a set whose file is absent.
const char kScheme[] =
    "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<GUIScheme Name=\"PatchManager\" RelativePath=\"1\">"
    "<Imageset Filename=\"install.imageset\"/><Imageset Filename=\"none.imageset\"/></GUIScheme>";

std::string System(const std::filesystem::path& file) { return platform::ToSystemPath(file.string()); }

}  // namespace

// The first byte picks the loader and the rest becomes the file's body. The store is reached
// through Instance() and not cleared here, so what one input loaded may still be there for the
// next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (utility::SetLogThreshold(utility::LogFatal + 1), true);
  (void)quiet;
  if (size == 0) return 0;
  const std::filesystem::path& folder = fuzz_check::ScratchFolder("update_skin_fuzz");
  // Written once per process: the inputs go to files of other names, so this picture stays intact
  // for every set that names it.
  static const bool written = (fuzz_check::WriteFile(folder / "install.png", fuzz_seed::Png()), true);
  (void)written;
  // An input of one byte gives an empty file; the size test above keeps size - 1 from wrapping
  // round.
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  QrResource& store = QrResource::Instance();
  if (data[0] == 0) {
    // The set must be on disk before the scheme is loaded, because loading the scheme looks for
    // it.
    fuzz_check::WriteFile(folder / "install.imageset", kImageSet);
    fuzz_check::WriteFile(folder / "fuzz.schema", rest);
    store.LoadSchemeFile(System(folder / "fuzz.schema"));
  } else if (data[0] == 1) {
    fuzz_check::WriteFile(folder / "fuzz.imageset", rest);
    store.LoadImageSetFile(System(folder / "fuzz.imageset"));
  } else {
    fuzz_check::WriteFile(folder / "fuzz.png", rest);
    // The caller owns the picture, which is freed at the end of this branch.
    std::unique_ptr<QrLib::DibSection> picture(QrResource::LoadPngFile(System(folder / "fuzz.png")));
  }
  // The lookups run after every kind of input, also when loading failed and the keys are unknown.
  store.GetColour("install.text");
  fuzz_draw::Picture target(16, 16);
  QrLib::SkinDC skin(target.dc(), FALSE);
  for (const char* key : {"install.bkg", "install.bar.left"}) {
    // A key without an image gives null and is skipped.
    if (QrLib::SkinImage* image = store.GetImage(key)) skin.DrawImageAt(image, 0, 0, 255);
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  // The head is added as a char, so '\0' becomes a real first byte instead of ending a C string.
  auto input = [](char head, const std::string& body) { return head + body; };
  return {
      input('\0', kScheme),
      input('\1', kImageSet),
      input('\1', "<ImageSet Name=\"x\" Imagefile=\"missing.png\"><Image Name=\"a\"/></ImageSet>"),
      input('\2', fuzz_seed::Png()),
  };
}
