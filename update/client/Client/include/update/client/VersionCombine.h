// The combined version list: versioncombine.xml of "versioncombine.zip",
// one published module description per package, by key.
#pragma once

#include "update/client/VersionRecords.h"

#include <map>
#include <memory>
#include <string>

namespace update {

class VersionCombine {
 public:
  void SetKeyCase(int32_t lowerCase) { keyCase_ = lowerCase; }
  int32_t keyCase() const { return keyCase_; }

  // 1 when every node was read. A list that does not open or read leaves
  // the model as it was; one that was read empties it first, so a list
  // that does not parse leaves it empty. A non-element node ends the load
  // with 0 (what was read stays); of duplicate keys the first wins.
  int Load(const std::string& zipPath);
  // A copy of the record of that key, or null.
  std::unique_ptr<PackageRecord> Find(const std::string& key) const;
  size_t size() const { return records_.size(); }

 private:
  std::map<std::string, std::unique_ptr<PackageRecord>> records_;
  int32_t keyCase_ = 0;
};

}  // namespace update
