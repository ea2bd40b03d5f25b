/*
 * Appends each notification to one list as it arrives and answers questions about a code by
 * scanning that list.
 */
#include "note_taker.h"

#include "engine/controls/edit_codes.h"
#include "platform/kernel/clock.h"

namespace engine::test {

LRESULT NoteTaker::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  notes.push_back(Note{sender, code, wparam, GetTickCount(), lparam});
  // A refused digit has already been noted, so tests see it as well. For other characters and
  // codes the answer is 0.
  return code == kNotifyEditFilter && refuseDigits && wparam >= '0' && wparam <= '9' ? 1 : 0;
}

std::vector<WPARAM> NoteTaker::Of(uint32_t code) const {
  std::vector<WPARAM> out;
  for (const Note& n : notes)
    if (n.code == code) out.push_back(n.wparam);
  return out;
}

std::vector<NoteTaker::Note> NoteTaker::NotesOf(uint32_t code) const {
  std::vector<Note> out;
  for (const Note& n : notes)
    if (n.code == code) out.push_back(n);
  return out;
}

}  // namespace engine::test
