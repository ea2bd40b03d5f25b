// One GET into memory, and the fetch of a game's published description
// from the download servers in their order.
#pragma once

#include "update/client/VersionRecords.h"
#include "update/core/ServerQueue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace update {

class UrlFetcher {
 public:
  // A description is small: a body past this fails the request.
  static constexpr size_t kBodyLimit = 1 << 20;

  // Clears the result, then fetches (100 s in all); true with the body.
  bool Get(const std::string& address);
  const std::string& content() const { return content_; }
  int resultCode() const { return resultCode_; }
  const std::string& errorText() const { return errorText_; }

 private:
  std::string content_;
  int resultCode_ = 0;
  std::string errorText_;
};

// "Update/Games/<key>/version.check" below each server in the order of the
// download-server selection until one answers; null when none answers, the
// body is empty or it is not a usable description.
std::unique_ptr<PackageRecord> FetchDescription(const std::vector<DownloadServer>& servers, int32_t serverType,
                                                const std::string& key);

}  // namespace update
