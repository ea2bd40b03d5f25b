// The decoders' messages: the image libraries' error and warning texts.
// They go to standard error as they come, or, while a DecoderNoteCapture is
// in place on the thread, into its text, so that a picture decoded ahead on
// another thread has them written when the calling thread takes it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes or captures one message: `lead`, `text` and a line end.
void DecoderNote(std::string_view lead, std::string_view text);

class DecoderNoteCapture {
 public:
  explicit DecoderNoteCapture(std::string& into);
  ~DecoderNoteCapture();
  DecoderNoteCapture(const DecoderNoteCapture&) = delete;
  DecoderNoteCapture& operator=(const DecoderNoteCapture&) = delete;

 private:
  std::string* previous_;
};

}  // namespace engine
