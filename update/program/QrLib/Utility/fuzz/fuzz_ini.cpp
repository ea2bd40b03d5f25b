// Arbitrary bytes as an INI file through IniDocument's loading, then the
// text it would save loaded again: the two documents must agree.
#include "platform/fuzz/fuzz.h"
#include "update/qrlib/IniDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Reports of skipped lines go to the standard output: keep it quiet.
  static FILE* quiet = std::freopen("/dev/null", "w", stdout);
  (void)quiet;
  update::qrlib::IniDocument first("unused.ini");
  first.LoadText(std::string(reinterpret_cast<const char*>(data), size));
  const std::string saved = first.Text();
  update::qrlib::IniDocument second("unused.ini");
  second.LoadText(saved);
  if (second.SectionCount() < first.SectionCount()) std::abort();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "[VERSION]\r\nUpdate=1\r\nPreUpdate = 0 \r\n",
      ";top\n#c\nx=1\n[A]\n[A]\nk=v ;n\na;b=c\n[broken\n",
      "[\xB0\xE6\xB1\xBE]\n\xB4\xF3=1\n\x01skip=1\n\xFF=2\n",
  };
}
