// IniReader::LoadText on outside text, then look-ups and changes.
#include "doudizhu/engine/ini/ini_reader.h"
#include "platform/fuzz/fuzz.h"

#include <string>
#include <vector>

using namespace doudizhu::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> input(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  IniReader* reader = CreateIniReader();
  reader->LoadText(input.data(), input.size());
  reader->GetString("GAME", "Sound", "");
  // In the first seed this value is an address, so the number look-up also meets text that is not
  // a number.
  reader->GetInt("WEB", "ADURL", 0);
  reader->GetFloat("s", "k", 0);
  reader->GetString("s", "bad key", "");
  reader->SetString("GAME", "Sound", "1");
  reader->SetInt("GAME", "n", -1);
  reader->Release();
  std::string name, value;
  // The whole input goes in as a single line, so the classifier also meets line breaks inside one.
  ClassifyIniLine(std::string_view(input.data(), input.size()), &name, &value);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  // Together the seeds cover both line endings, quoted comment signs, a continued line, a key
  // before the first section and a line with an empty key.
  return {
      "[GAME]\r\nSound = 1 ; on\r\nName = \"a;b\"\r\nQuote = 'c#d'\r\n# comment\r\n[WEB]\r\nADURL=http://x/\r\n",
      "k=v\n[s]\nlong = a\\\n  b\\\n\n;bad\n= x\n[ t ]\nk = ''\n",
  };
}
