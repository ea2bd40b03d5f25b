/*
 * Loads a zipped XML list of packages into memory and hands out copies of its records by key. Load
 * reads the zip entry whole, parses it within a nesting bound and stores each accepted package
 * under its folded key, which Find folds the same way. An unreadable zip keeps the earlier
 * records; an unparsable list leaves none.
 */
#include "update/client/VersionCombine.h"

#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "utility/XmlDepth.h"
#include "utility/ZipFileReader.h"

#include <tinyxml.h>

namespace update {

namespace {

bool ReadEntry(const std::string& zipPath, std::string* text) {
  utility::ZipFileReader zip;
  if (!zip.Open(zipPath.c_str()) || !zip.LocateEntry("versioncombine.xml", false) || !zip.OpenEntry()) return false;
  char block[2048];
  int read = 0;
  while ((read = zip.ReadEntry(block, sizeof block)) > 0) text->append(block, static_cast<size_t>(read));
  const bool closed = zip.CloseEntry();
  // The loop also ends on a negative count, so only a final 0 tells that the whole entry was read.
  return read == 0 && closed && !text->empty();
}

}  // namespace

int VersionCombine::Load(const std::string& zipPath) {
  if (zipPath.empty() || !utility::PathExists(zipPath)) return 0;
  std::string text;
  if (!ReadEntry(zipPath, &text)) return 0;
  records_.clear();
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
  if (root == nullptr) return 0;
  // NextSibling visits comments and text too; such a node ends the load with 0 and keeps the
  // records stored so far.
  for (const TiXmlNode* node = root->FirstChildElement("module"); node != nullptr; node = node->NextSibling()) {
    const TiXmlElement* element = node->ToElement();
    if (element == nullptr) return 0;
    std::unique_ptr<PackageRecord> record = ReadPackage(*element);
    if (!record) continue;  // refused paths: as if not listed
    record->keyCase = keyCase_;
    std::string key = CaseKey(record->module.key, keyCase_ != 0);
    if (records_.count(key) != 0) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << "模块信息发现重复关键字:" << key;
      continue;
    }
    records_.emplace(std::move(key), std::move(record));
  }
  return 1;
}

std::unique_ptr<PackageRecord> VersionCombine::Find(const std::string& key) const {
  // Stored keys were folded at load time, so a later change of keyCase_ needs a new Load.
  auto found = records_.find(CaseKey(key, keyCase_ != 0));
  if (found == records_.end()) return nullptr;
  return std::make_unique<PackageRecord>(*found->second);
}

}  // namespace update
