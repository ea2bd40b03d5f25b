// The user list: the client's register of the players at the table (their
// player records by 64-bit identifier) and the ten columns of figures shown
// for each of them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tilematch/engine/gui/gui.h"
#include "tilematch/game/inner_messages.h"

namespace tilematch::client {

inline constexpr UINT kNotifyListRow = 576;

class uiUserList : public engine::GUI {
 public:
  static constexpr int kColumns = 10;
  static constexpr uint32_t kOwnColour = 0xFFFF0000;
  static constexpr uint32_t kOtherColour = 0xFF000000;
  static constexpr uint32_t kMemberColour = 0xFFFF0000;

  struct Row {
    game::PlayerRecord record;
    std::array<std::string, kColumns> cells;
    uint32_t textColour = kOtherColour;  // column 0 is always kMemberColour
  };

  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;

  // The player's record, or null; with `create` a missing player gets an
  // empty row at the end (red for the own identifier, black for others).
  game::PlayerRecord* FindPlayer(uint32_t low, uint32_t high, bool create);
  // Writes the ten cells from the record; false for an unknown player.
  bool RefreshRow(uint32_t low, uint32_t high);
  bool RemovePlayer(uint32_t low, uint32_t high);
  void Clear();
  void SetSelfId(uint32_t low, uint32_t high);

  // Rows in list order.
  std::vector<const Row*> Rows() const;
  const Row* RowOf(uint32_t low, uint32_t high) const;
  static const char* const kTitles[kColumns];
  static const int kWidths[kColumns];

 private:
  static uint64_t Key(uint32_t low, uint32_t high) { return (uint64_t(high) << 32) | low; }

  mutable std::recursive_mutex lock_;
  std::map<uint64_t, std::unique_ptr<Row>> players_;
  std::vector<Row*> order_;                  // list order
  std::vector<std::unique_ptr<Row>> pool_;   // records for reuse, oldest first
  uint32_t selfLow_ = 0;
  uint32_t selfHigh_ = 0;
};

}  // namespace tilematch::client
