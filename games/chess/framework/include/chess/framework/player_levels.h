// The three level tables of the user list (level, wealth and experience),
// read from the level document "config\Levels.xml": ordered bounds with a
// name each and a top name for values above every bound.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class XmlParser;
}

namespace chess::framework {

enum class LevelTable { kLevel, kRich, kExperience };

class PlayerLevels {
 public:
  // Rebuilds the tables from `document` ("levels" with the sections
  // "levelname", "levelrich" and "levelexp"); null or a document without
  // them leaves every table empty.
  void Load(::engine::XmlParser* document);
  // The name of the first bound at or above `value`, else the top name.
  const std::string& NameOf(LevelTable table, int64_t value) const;

 private:
  struct Table {
    std::map<int64_t, std::string> bounds;
    std::string top;
  };
  Table tables_[3];
};

// The process's level tables, as the user list reads them.
PlayerLevels& GetPlayerLevels();
// Rebuilds the process's tables from the runner's level document.
void LoadPlayerLevels();

}  // namespace chess::framework
