// An event target that records the notifications it receives.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>
#include <vector>

namespace engine::test {

// Records every notification it receives; answers the edit filter with 1 for digits
// when asked to.
class NoteTaker : public GUI {
 public:
  struct Note {
    GUI* sender;
    uint32_t code;
    WPARAM wparam;
    DWORD tick;  // when it arrived
    LPARAM lparam;
  };
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // The wParams of one code, in order.
  std::vector<WPARAM> Of(uint32_t code) const;
  size_t Count(uint32_t code) const { return Of(code).size(); }
  // The notes of one code, in order.
  std::vector<Note> NotesOf(uint32_t code) const;

  std::vector<Note> notes;
  bool refuseDigits = false;
};

}  // namespace engine::test
