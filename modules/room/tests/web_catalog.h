// A stand-in game catalogue whose web address entries the test sets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "stand_in_catalog.h"

namespace room_test {

// Catalogue entries by number.
class WebCatalog : public qr_test::StandInCatalog {
 public:
  std::map<int32_t, std::string> entries;
  int32_t GetWebUrl(int32_t type, char* buffer, int32_t size) override {
    auto it = entries.find(type);
    if (it == entries.end()) return 0;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", it->second.c_str());
    return 1;
  }
};

}  // namespace room_test
