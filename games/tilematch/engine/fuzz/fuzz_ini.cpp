// This generation's IniFile::LoadData on outside text (loaded twice, as a
// merge), then the counting and reading calls and a change.
#include "platform/fuzz/fuzz.h"
#include "tilematch/engine/config/ini_file.h"

// Runs the input through one ini object from creation to release, with fixed section and key names
// for the counts, reads, writes and deletes. The seeds use several of the same names, so those
// calls can find real entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tilematch::engine::IniFile* ini = tilematch::engine::CreateIniFile();
  if (ini == nullptr) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  // The input's first bit picks the flag: a leading "[" is 0x5B, which is odd, and gives 1.
  ini->LoadData(text, size, size > 0 && (data[0] & 1));
  ini->LoadData(text, size / 2, 0);
  ini->CountSections();
  ini->CountKeys("Game");
  ini->CountValues("Game", "Level");
  ini->GetValue("Game", "Level", "");
  ini->GetLongValue("Game", "Level", 0);
  ini->GetFloatValue("Game", "Speed", 1.0);
  ini->SetValue("Game", "Level", "2");
  ini->SetLongValue("Game", "Score", -5);
  ini->Delete("Game", "Level", TRUE);
  ini->Delete("Sound", nullptr, TRUE);
  ini->Release();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "[Game]\r\nLevel = 3\r\nLevel=4\r\nSpeed=1.5\r\n; comment\r\n[Sound]\r\nOn=1\r\n",
      "\xEF\xBB\xBF[Game]\nText=<<<END\nline one\nline two\nEND\nLevel=0x10\n",
  };
}
