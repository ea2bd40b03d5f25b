// Named skin images cut out of 32-bit PNG sheets, and the process-wide
// manager that loads image-list XML files and hands the images out by key
// ("<list name>.<image name>").
#pragma once

#include "QrLib/Painter/CallSite.h"
#include "QrLib/Painter/DibSection.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace QrLib {

struct SkinImage {
  std::string name;  // the key
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  DibSection* sheet = nullptr;  // owned by the manager
};

class SkinImageManager {
 public:
  // The single manager, made on first use and destroyed at process exit.
  static SkinImageManager& Instance();
  ~SkinImageManager();
  SkinImageManager(const SkinImageManager&) = delete;
  SkinImageManager& operator=(const SkinImageManager&) = delete;

  // Registers the sheet of an image-list file and its images. A list that
  // cannot be read or whose sheet cannot be loaded registers nothing (and
  // is reported as a missing look asked by the caller, the sheet as asked
  // by its list); an image whose key exists already is dropped.
  void LoadXml(const std::string& path, CallSite asked_by = CallSite::Current());
  // A sheet of 8-bit RGBA pixels, premultiplied; null for a missing file, a
  // broken PNG or any other pixel format. The caller owns the result.
  static DibSection* LoadPng(const std::string& path);
  // The same for PNG bytes in memory (an embedded resource).
  static DibSection* LoadPngData(const void* data, size_t size);
  // The image of a key, or null (reported as a missing look asked by the
  // caller); a lookup never inserts.
  SkinImage* GetImage(const std::string& key, CallSite asked_by = CallSite::Current()) const;
  // Deletes every image and sheet. Pointers handed out before dangle.
  void Clear();

  size_t SheetCount() const { return sheets_.size(); }
  size_t ImageCount() const { return images_.size(); }
  DibSection* FindSheet(const std::string& path) const;

 private:
  SkinImageManager() = default;
  struct ByteLess {
    bool operator()(const std::string& a, const std::string& b) const { return std::strcmp(a.c_str(), b.c_str()) < 0; }
  };
  std::map<std::string, std::unique_ptr<DibSection>, ByteLess> sheets_;
  std::map<std::string, std::unique_ptr<SkinImage>, ByteLess> images_;
};

}  // namespace QrLib
