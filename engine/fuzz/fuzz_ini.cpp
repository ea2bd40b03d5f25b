// IniFile::LoadData on outside text, then the counting and reading calls.
#include "engine/config/ini_file.h"
#include "platform/fuzz/fuzz.h"

// Loads each input as ini text, then runs counting, reading, changing and deleting calls on it
// whatever LoadData returned.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::IniFile* ini = engine::CreateIniFile();
  // The lowest bit of the first byte picks the third argument: '[' is 0x5B, so it passes true.
  ini->LoadData(reinterpret_cast<const char*>(data), size, size > 0 && (data[0] & 1));
  ini->CountSections();
  ini->CountKeys("CONFIG");
  ini->CountValues("CONFIG", "AREAID");
  ini->GetValue("CONFIG", "AREAID", "");
  ini->GetLongValue("CONFIG", "AREAID", 0);
  ini->GetBoolValue("INSIDE", "OPEN", FALSE);
  ini->SetValue("CONFIG", "AREAID", "1", nullptr);
  ini->Delete("CONFIG", nullptr, TRUE);
  ini->Release();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "[CONFIG]\r\nAREAID = 12\r\nAREATYPEID=3\r\n; comment\r\n[INSIDE]\r\nOPEN=true\r\n",
      "\xEF\xBB\xBF[a]\nk=<<<END\nline\nEND\nx=0x1f\n",
  };
}
