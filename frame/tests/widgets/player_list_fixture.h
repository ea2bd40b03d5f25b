// A player list of a configured panel in a headless window over the core's
// player records: players joined by field, columns by kind, cells read
// back. The test file gives the layout.
#pragma once

#include "frame/core/players.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/user_list.h"
#include "panel_window.h"
#include "solid_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace frame {

// Builds a panel with one user list and feeds it players made from raw info records. SetUp
// connects the list to roster_ by callbacks, Join adds a player to the roster and then updates the
// row, and Cell reads the text back from that row. A derived fixture gives the layout, and chat
// targets the list chooses are gathered in targets_.
class Owner : public PlayerOwner {
 public:
  const PlayerTitles& Titles() const override { return titles_; }
  // The gender is compared as a character: '1' is 49, so a PlayerSpec with the number 1 gets 0
  // from both tests.
  int TestGenderByte1(uint8_t gender) const override { return gender == '1'; }
  int TestGenderByte0(uint8_t gender) const override { return gender == '0'; }

 private:
  PlayerTitles titles_;
};

struct PlayerSpec {
  uint32_t low;
  const char* name;
  uint16_t status;
  uint16_t state;
  uint32_t wins, losses, draws, escapes;
  uint64_t bank;
  uint32_t address;
  uint8_t gender;
  uint32_t member = 0;
};

// Copies by memcpy, so the offset need not be aligned for T. The type argument decides how many
// bytes are written, which is why callers name it.
template <class T>
void Put(uint8_t* info, size_t offset, T value) {
  std::memcpy(info + offset, &value, sizeof value);
}

class PlayerList : public test::PanelWindow {
 protected:
  // The layout with the list "KW_USER_LIST" (kind 6) in group 0.
  virtual const char* ConfigFile() const = 0;

  void SetUp() override {
    PanelWindow::SetUp();
    engine::test::SolidAnimation("HeadL", 9, 60, 18, 255);
    engine::test::SolidAnimation("HeadM", 9, 61, 18, 255);
    engine::test::SolidAnimation("HeadR", 9, 62, 18, 255);
    engine::test::SolidAnimation("Bar13", 13, 12, 12, 255);
    LoadConfig(ConfigFile());
    BuildRoot();
    list_ = static_cast<UserList*>(Find(kKindUserList, "KW_USER_LIST"));
    ASSERT_NE(list_, nullptr);
    ASSERT_NE(list_->list(), nullptr);
    // The roster is searched when the list asks, so players joined later are found too. Both
    // callbacks hold this; TearDown destroys the panel while the fixture's members still exist.
    list_->SetPlayerSource([this](uint32_t low, uint32_t high) { return roster_.Find(low, high); });
    list_->SetChatTargetChooser([this](uint32_t low, uint32_t high) { targets_.emplace_back(low, high); });
  }

  // Needs one width per kind and at most kMaxUserListColumns of them, as the copies go into arrays
  // of that size. Unused slots stay 0.
  void Columns(std::vector<uint8_t> kinds, std::vector<uint32_t> widths) {
    uint8_t k[kMaxUserListColumns] = {};
    uint32_t w[kMaxUserListColumns] = {};
    std::copy(kinds.begin(), kinds.end(), k);
    std::copy(widths.begin(), widths.end(), w);
    ASSERT_EQ(list_->SetColumns(k, w, static_cast<int>(kinds.size())), 1);
  }

  // The high half of the id is 3 in the info, the status, the roster and the row, and Cell looks
  // the row up with the same 3.
  Player* Join(const PlayerSpec& s) {
    uint8_t info[kGamePlayerInfoSize] = {};
    Put<uint32_t>(info, player_info::kIdHigh, 3);
    Put<uint32_t>(info, player_info::kIdLow, s.low);
    std::memcpy(info + player_info::kNickname, s.name, std::strlen(s.name));
    Put<uint16_t>(info, player_info::kState, s.state);
    Put<uint32_t>(info, player_info::kWins, s.wins);
    Put<uint32_t>(info, player_info::kLosses, s.losses);
    Put<uint32_t>(info, player_info::kDraws, s.draws);
    Put<uint32_t>(info, player_info::kEscapes, s.escapes);
    Put<uint64_t>(info, player_info::kBank, s.bank);
    Put<uint32_t>(info, player_info::kAddress, s.address);
    info[player_info::kGender] = s.gender;
    Put<uint32_t>(info, player_info::kMember, s.member);
    const GamePlayerStatus status{3, s.low, s.status};
    Player* player = roster_.Add(s.low, 3, info, &status);
    EXPECT_EQ(list_->UpdatePlayerRow(s.low, 3, player), 1);
    return player;
  }

  // A null text becomes "(none)", since a std::string cannot be made from null; an empty cell
  // stays distinct from it.
  std::string Cell(uint32_t low, int column) {
    const char* text = list_->list()->GetItemText(list_->RowOf(low, 3), column);
    return text ? text : "(none)";
  }

  UserList* list_ = nullptr;
  Owner owner_;
  // Takes the address of owner_, so owner_ must stay declared before it: it is then built first
  // and destroyed last.
  PlayerRoster roster_{&owner_};
  std::vector<std::pair<uint32_t, uint32_t>> targets_;
};

}  // namespace frame
