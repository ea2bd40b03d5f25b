// The update program's skin store: schemes, the image sets they list and
// the PNG pictures behind them, read from files or from "QRBIN" resources
// of the program. Images are handed out by key ("<set>.<image>"), colours
// by key ("<set>.<colour>", 0x00RRGGBB). Pictures, images and drawing are
// QrLib's (`QrLib::DibSection`, `QrLib::SkinImage`, `QrLib::SkinDC`).
#pragma once

#include "QrLib/Painter/DibSection.h"
#include "QrLib/Painter/MemoryDC.h"
#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "platform/wintypes.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

class TiXmlDocument;

namespace update::qrlib {

using QrLib::DibSection;
using QrLib::MemoryDC;
using QrLib::SkinDC;
using QrLib::SkinImage;

class QrResource {
 public:
  // The process's store, made on first use and destroyed at exit.
  static QrResource& Instance();
  QrResource(const QrResource&) = delete;
  QrResource& operator=(const QrResource&) = delete;

  // 1 when the scheme was read (a failing image set does not count), else 0.
  int LoadSchemeFile(const std::string& path);
  int LoadSchemeResource(const std::string& name);
  // 1 when the set's picture was decoded and its entries added.
  int LoadImageSetFile(const std::string& path);
  int LoadImageSetResource(const std::string& name);

  // Null / 0 for a key that is not there.
  SkinImage* GetImage(const std::string& key) const;
  COLORREF GetColour(const std::string& key) const;

  // Premultiplied 8-bit RGBA pictures; null for anything else. Owned by the caller.
  static DibSection* LoadPngFile(const std::string& path);
  static DibSection* LoadPngResource(const std::string& name);
  // Six hexadecimal digits, red first; a pair with another character reads 0.
  static COLORREF ParseColour(const char* rgb);

  // The module whose resources are read (0: the program).
  void SetResourceModule(HMODULE module) { module_ = module; }
  size_t PictureCount() const { return pictures_.size(); }
  size_t ImageCount() const { return images_.size(); }

 private:
  QrResource() = default;
  int ParseImageSet(const TiXmlDocument& doc, const std::string& path, bool from_resource);

  struct ByteLess {
    bool operator()(const std::string& a, const std::string& b) const { return std::strcmp(a.c_str(), b.c_str()) < 0; }
  };
  std::map<std::string, std::unique_ptr<DibSection>, ByteLess> pictures_;
  std::map<std::string, std::unique_ptr<SkinImage>, ByteLess> images_;
  std::map<std::string, COLORREF, ByteLess> colours_;
  HMODULE module_ = 0;
};

}  // namespace update::qrlib
