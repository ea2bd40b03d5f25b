// What the road's game runs add to its fixture: the peers' records read
// as JSON.
#pragma once

#include <json/json.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "road_fixture.h"

namespace room_test {

// The lines of a peer's record (one JSON object each) of one message id.
inline std::vector<Json::Value> PeerRecords(const fs::path& file, int id) {
  std::vector<Json::Value> records;
  std::istringstream in(ReadAll(file));
  Json::CharReaderBuilder builder;
  for (std::string line; std::getline(in, line);) {
    Json::Value record;
    std::string error;
    std::istringstream one(line);
    if (Json::parseFromStream(builder, one, &record, &error) && record["id"].asInt() == id) records.push_back(record);
  }
  return records;
}

}  // namespace room_test
