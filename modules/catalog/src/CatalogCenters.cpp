// Download and online centres and the login module's server lists.
#include "CatalogObject.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/crt.h"

#include <cstring>

namespace catalog {
namespace {

// A centre of `networkType` (any centre when there is none of it, or for
// type 0), chosen with the layer's generator seeded by the tick count.
template <typename Centre>
const Centre* PickCentre(const std::vector<Centre>& centres, int32_t networkType) {
  platform::srand(GetTickCount());
  if (centres.empty()) return nullptr;
  if (networkType != 0) {
    std::vector<const Centre*> matching;
    for (const Centre& centre : centres) {
      if (centre.networkType == networkType) matching.push_back(&centre);
    }
    if (!matching.empty()) return matching[static_cast<size_t>(platform::rand()) % matching.size()];
  }
  return &centres[static_cast<size_t>(platform::rand()) % centres.size()];
}

}  // namespace

void CatalogObject::AddDownloadCenter(const char* address, int32_t networkType) {
  downloadCenters_.push_back({0, networkType, "", address ? address : ""});
}

int32_t CatalogObject::PickDownloadCenter(int32_t networkType, char* buffer, int32_t size) {
  const DownloadCenter* centre = PickCentre(downloadCenters_, networkType);
  const std::string address = centre ? centre->address : std::string();
  if (buffer && size > 0) std::strncpy(buffer, address.c_str(), static_cast<size_t>(size));
  return static_cast<int32_t>(address.size());
}

int32_t CatalogObject::PickOnlineCenter(std::string& url, int32_t networkType) {
  const OnlineCenter* centre = PickCentre(onlineCenters_, networkType);
  url = centre ? centre->url : std::string();
  return static_cast<int32_t>(url.size());
}

}  // namespace catalog
