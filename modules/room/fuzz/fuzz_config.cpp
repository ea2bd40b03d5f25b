// The room's XML files from outside (the room's skin and configuration):
// the same bytes as the toolbar file (its buttons and the more menu's
// items), as the player list's column document and as the level file.
#include <string>
#include <vector>

#include "level_table.h"
#include "platform/fuzz/scratch.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "player_columns.h"
#include "controls/room_toolbar.h"
#include "utility/XmlDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy adds the terminating zero that the two `c_str()` readers need. They stop at the first
  // zero byte, while the level file is written from the string itself.
  const std::string text(reinterpret_cast<const char*>(data), size);
  TiXmlDocument toolbar;
  utility::ParseXmlWithinDepth(&toolbar, text.c_str(), TIXML_ENCODING_LEGACY);
  // A toolbar that fails to parse skips only these two readers; the column and level readers still
  // get the same bytes.
  if (!toolbar.Error()) {
    TableRoomOne::ReadToolbarButtons(toolbar);
    TableRoomOne::ReadMoreMenuEntries(toolbar);
  }
  TableRoomOne::ColumnDefinitions columns;
  columns.Load(text.c_str());
  const std::filesystem::path file = fuzz_check::ScratchFolder("room_config_fuzz") / "Level.xml";
  fuzz_check::WriteFile(file, text);
  TableRoomOne::LevelTable levels;
  levels.Load(platform::ToSystemPath(file.string()).c_str());
  // The lookups run whatever `Load` made of the file. In the third seed, 1500 lies past the avatar
  // minimum 101, whose maximum overflows 64 bits, and -1 lies above the name minimum -5, whose
  // maximum is no number.
  levels.Find(TableRoomOne::LevelTable::kAvatar, 1500);
  levels.Find(TableRoomOne::LevelTable::kName, -1);
  return 0;
}

// One seed per reader, but each goes through all three, so every reader also meets foreign root
// elements.
std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"GBK\"?><Toolbar>"
      "<Button Name=\"银行\" Command=\"1026\" Show=\"1\" Tips=\"银行\"/>"
      "<Button Name=\"更多功能\" Command=\"1035\" Show=\"1\" Tips=\"更多\">"
      "<Item Name=\"道具\" Command=\"1030\" Show=\"1\"/><Item Name=\"x\" Command=\"abc\"/></Button>"
      "<Button Name=\"no tips\" Command=\"1027\" Show=\"0\"/></Toolbar>",
      "<columns><column caption=\"昵称\" flag=\"1\" width=\"80\" id=\"name\"/>"
      "<column caption=\"积分\" flag=\"4\" width=\"-3\"/><column/></columns>",
      "<levels><levelavatar><level min=\"0\" max=\"100\" name=\"新手\"/>"
      "<level min=\"101\" max=\"99999999999999999999\" name=\"一个非常非常长的等级名字超过了它的长度\"/>"
      "</levelavatar><levelname><level min=\"-5\" max=\"x\"/><level min=\"1\"/></levelname></levels>",
  };
}
