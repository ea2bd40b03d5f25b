/*
 * Sends messages by a per-thread pointer, null for standard error; each capture saves the previous
 * pointer and restores it, so nested captures must end in reverse order.
 */
#include "image/decoder_notes.h"

#include <cstdio>
#include <new>

namespace engine {
namespace {

thread_local std::string* t_captured_notes = nullptr;

}  // namespace

void DecoderNote(std::string_view lead, std::string_view text) {
  if (t_captured_notes == nullptr) {
    // A string_view need not end in a zero byte, so the lengths are passed along.
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(lead.size()), lead.data(), static_cast<int>(text.size()),
                 text.data());
    return;
  }
  try {
    t_captured_notes->append(lead).append(text).append(1, '\n');
  } catch (const std::bad_alloc&) {
    // A message is not worth failing the decode for.
  }
}

DecoderNoteCapture::DecoderNoteCapture(std::string& into) : previous_(t_captured_notes) { t_captured_notes = &into; }

DecoderNoteCapture::~DecoderNoteCapture() { t_captured_notes = previous_; }

}  // namespace engine
