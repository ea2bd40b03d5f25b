// The records of the test helpers: one JSON value per line.
#pragma once

#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace update_test {

// Every line of the file that parses, in order (a line cut by a writer
// that was still at work is left out).
inline std::vector<Json::Value> JsonLines(const std::string& path) {
  std::vector<Json::Value> lines;
  std::ifstream in(path);
  Json::CharReaderBuilder reader;
  for (std::string line; std::getline(in, line);) {
    Json::Value value;
    std::string errors;
    std::istringstream text(line);
    if (!line.empty() && Json::parseFromStream(reader, text, &value, &errors)) lines.push_back(value);
  }
  return lines;
}

}  // namespace update_test
