// The bank's test material: a props archive holding a bank limits element,
// and the bank window's skin entries made in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resource/resource_manager.h"
#include "room_fixture.h"
#include "widget_window.h"

namespace room_test {

// A props archive whose document holds the element (a "banklimit" or none).
inline std::string BankArchive(const std::string& banklimit) {
  const std::string xml = "<root>" + banklimit + "<propslist/></root>";
  return CatalogueFile(xml, static_cast<uint32_t>(xml.size()));
}

inline bool AddBankLooks() {
  const struct {
    const char* name;
    int32_t width, height, frames;
    uint32_t colour;
  } looks[] = {
      {"Bank.BankBG", 396, 340, 6, 0xD8E4F0},   {"Bank.TabFetch", 72, 22, 3, 0x4070C0},
      {"Bank.TabDeposit", 72, 22, 3, 0x40A070}, {"Bank.TabTransfer", 72, 22, 3, 0xA07040},
      {"Bank.TabBtnChangePWD", 72, 22, 3, 0x8040A0}, {"MsgDlg.Btnclose", 20, 20, 4, 0xC03030},
      {"Bank.Obtain", 60, 22, 4, 0x808080},     {"Bank.Fetch", 80, 24, 4, 0x3060A0},
      {"Bank.Deposit", 80, 24, 4, 0x30A060},    {"Bank.Transfer", 80, 24, 4, 0xA06030},
      {"MsgDlg.BtnOK", 80, 24, 4, 0x6030A0},    {"Bank.MsgDlg", 234, 95, 1, 0xF0F0C0},
      {"Bank.ContinueOp", 80, 24, 4, 0x30A0A0}, {"Bank.SafeQuit", 80, 24, 4, 0xA03060},
  };
  for (const auto& l : looks) {
    if (engine::ResourceExists(engine::kResourceAnimation, l.name)) continue;  // the room's skin has it
    std::vector<uint32_t> frames;
    for (int32_t f = 0; f < l.frames; ++f) frames.push_back(l.colour + static_cast<uint32_t>(f) * 0x080808);
    if (!widgets::test::AddAnimation(l.name, l.width, l.height, frames)) return false;
  }
  return true;
}

}  // namespace room_test
