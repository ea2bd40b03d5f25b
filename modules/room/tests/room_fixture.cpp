#include "room_fixture.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "engine/image/image_codecs.h"
#include "props/item_library.h"
#include "platform/kernel/env.h"

namespace room_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMicsLists[] = {"TreeView", "ScrollBar", "ScrollBar_1", "MessageDlg",
                                      "ListCtrl", "TipBackground", "TipDefaultFace", "Load"};

// Animations of the room module's skin, each one frame of the room texture.
constexpr const char* kRoomAnimations[] = {"RoomBG",    "RoomBGMask", "RoomPanelStyle", "SpeakPanel", "DeskRulePanel",
                                           "FindPanel", "UnlockBox",  "ChatStyle",      "NoteBG"};

std::string Frame(const char* texture, int frames = 1) {
  std::string out = "<animation>";
  for (int i = 0; i < frames; ++i)
    out += std::string("<aniframe texture=\"") + texture + "\" rectangle=\"0,0,8,8\" alpha=\"255\"/>";
  return out + "</animation>";
}

// Looks of the table view, its desks and the room dialogs, with the frame
// counts the tests need.
struct Look {
  const char* name;
  int frames;
  const char* texture = "RoomRes.RoomTex_c";
};
constexpr Look kRoomLooks[] = {{"ContainerBG", 1},         {"DeskCase", 1},  {"SeatCase", 1},
                               {"RadioButton", 2},         {"DeskRulePanelBtnVip", 4},
                               {"TestDesk", 2, "RoomRes.BankTex"}, {"TestChair", 4},
                               {"TestFace", 64, "RoomRes.DialogTex"}, {"TestMark", 9, "RoomRes.DialogTex"},
                               // the side panel's
                               {"OwnerStyle", 1}, {"SelfInfo", 1}, {"SelfInfoRecord", 1}, {"SelfInfoWidget", 1},
                               {"ButtonVip", 4}, {"InfoBack", 1}, {"ChatView", 1}, {"TabBtnLeft", 4}, {"TabBtnMid", 4},
                               {"TabBtnRight", 4}, {"TabBtnPersonal", 4}, {"TabBtnPlayer", 4}, {"TabBtnRoom", 4},
                               {"ChatBarBack", 1}, {"ChatBtnSpeaker", 4}, {"ChatBtnSend", 4}, {"SplitBtnHorzL", 4},
                               {"SplitBtnHorzR", 4}};
// The props panel's looks ("Items.*").
constexpr Look kItemLooks[] = {{"ItemView", 1}, {"ButtonPrev", 4}, {"ButtonNext", 4}, {"ButtonUpdate", 4},
                               {"ItemCase", 1}, {"ItemIcon", 1, "Items.ItemTex"}};

// The toolbar's buttons (four frames each, 24 pixels high): the join
// button 60 wide, the exit button 30, the others 40.
struct ToolBarLook {
  const char* name;
  int width;
};
constexpr ToolBarLook kToolBarLooks[] = {{"ToolBarBtnJoin", 60}, {"ToolBarBtnRelink", 40}, {"ToolBarBtnFind", 40},
                                         {"ToolBarBtnSite", 40}, {"ToolBarBtnSetup", 40},  {"ToolBarBtnHelp", 40},
                                         {"ToolBarBtnBank", 40}, {"ToolBarBtnTools", 40},  {"ToolBarBtnExit", 30},
                                         {"ToolBarBtnFastPay", 40}};

std::string ToolBarFrames(int width) {
  std::string out = "<animation>";
  for (int i = 0; i < 4; ++i)
    out += "<aniframe texture=\"RoomRes.ToolTex\" rectangle=\"0,0," + std::to_string(width) + ",24\" alpha=\"255\"/>";
  return out + "</animation>";
}

// The message box's looks (four frames each: the buttons' looks, the icon's
// and caption's frames).
constexpr const char* kMessageAnimations[] = {"BGStyle", "IconInf",     "Btnclose",    "BtnOK",  "BtnCancel",
                                              "BtnYes",  "BtnNo",       "BtnExitLobby", "BtnExitRoom", "Caption"};

std::string MessageAnimations() {
  std::string list;
  for (const char* a : kMessageAnimations) list += std::string("<animation filename=\"Msg") + a + ".xml\" resname=\"" + a + "\"/>";
  return list;
}

}  // namespace

std::string CatalogueFile(const std::string& xml, uint32_t announced, size_t stream_bytes) {
  std::vector<uint8_t> packed(compressBound(xml.size()));
  uLongf packed_length = packed.size();
  compress(packed.data(), &packed_length, reinterpret_cast<const Bytef*>(xml.data()), xml.size());
  if (stream_bytes) packed_length = stream_bytes;
  std::string file(TableRoomOne::kItemHeaderSize, '\x5a');
  for (int i = 0; i < 4; ++i) file[TableRoomOne::kItemLengthOffset + i] = static_cast<char>(announced >> (8 * i));
  file.append(reinterpret_cast<const char*>(packed.data()), packed_length);
  return file;
}

std::string BuiltWorkDir() {
  const char* work = getenv("WORK_DIR");
  return work && *work ? work : ROOM_TEST_WORK_DIR;
}

FixtureTree::FixtureTree() {
  std::string pattern = (fs::temp_directory_path() / "room-XXXXXX").string();
  root_ = mkdtemp(pattern.data()) ? pattern : std::string();

  Write("BOOT.INI", "[CONFIG]\r\nAREAID=1\r\n[INSIDE]\r\nbuild=0\r\n");

  WritePng("Skins/Interface/Parts.png", 8, 8, 0xFF336699);
  WritePng("Skins/Interface/Parts1.png", 8, 8, 0xFF993366);
  Write("Skins/Interface/Index.xml",
        "<?xml version=\"1.0\"?>\n"
        "<resources name=\"Interface\">\n"
        "  <texture filename=\"Parts.png\" resname=\"Parts\"/>\n"
        "  <texture filename=\"Parts1.png\" resname=\"Parts1\"/>\n"
        "  <animation filename=\"ScrollBarV.xml\" resname=\"ScrollBarV\"/>\n"
        "  <animation filename=\"FaceB.xml\" resname=\"FaceB\"/>\n"
        "</resources>\n"
        "<resources name=\"Templet\">\n"
        "  <texture filename=\"Parts.png\" resname=\"Parts\"/>\n"
        "  <texture filename=\"Parts1.png\" resname=\"Parts1\"/>\n"
        "</resources>\n");

  Write("Skins/Interface/ScrollBarV.xml", Frame("Interface.Parts", 13));
  Write("Skins/Interface/FaceB.xml", "<animation><aniframe texture=\"Interface.Parts\" rectangle=\"0,0,8,8\" alpha=\"255\"/>"
                                     "<aniframe texture=\"Interface.Parts1\" rectangle=\"0,0,8,8\" alpha=\"255\"/></animation>");
  WritePng("Skins/TableRoom/RoomTex.png", 8, 8, 0xFF204060);
  WritePng("Skins/TableRoom/DialogTex.png", 8, 8, 0xFF806040);
  WritePng("Skins/TableRoom/BankTex.png", 8, 8, 0xFF408020);
  WritePng("Skins/TableRoom/Message.png", 8, 8, 0xFFC0A080);
  std::string room = "<?xml version=\"1.0\"?>\n<resources name=\"RoomRes\">\n"
                     "  <texture filename=\"RoomTex.png\" resname=\"RoomTex_c\"/>\n"
                     "  <texture filename=\"DialogTex.png\" resname=\"DialogTex\"/>\n"
                     "  <texture filename=\"BankTex.png\" resname=\"BankTex\"/>\n"
                     "  <texture filename=\"ToolTex.png\" resname=\"ToolTex\"/>\n";
  WritePng("Skins/TableRoom/ToolTex.png", 64, 24, 0xFF3070A0);
  for (const ToolBarLook& look : kToolBarLooks) {
    Write(std::string("Skins/TableRoom/") + look.name + ".xml", ToolBarFrames(look.width));
    room += std::string("  <animation filename=\"") + look.name + ".xml\" resname=\"" + look.name + "\"/>\n";
  }
  for (const char* a : kRoomAnimations) {
    Write(std::string("Skins/TableRoom/") + a + ".xml", Frame("RoomRes.RoomTex_c"));
    room += std::string("  <animation filename=\"") + a + ".xml\" resname=\"" + a + "\"/>\n";
  }
  for (const Look& look : kRoomLooks) {
    Write(std::string("Skins/TableRoom/") + look.name + ".xml", Frame(look.texture, look.frames));
    room += std::string("  <animation filename=\"") + look.name + ".xml\" resname=\"" + look.name + "\"/>\n";
  }
  WritePng("Skins/TableRoom/ItemTex.png", 8, 8, 0xFF30A0C0);
  room += "</resources>\n<resources name=\"Items\">\n  <texture filename=\"ItemTex.png\" resname=\"ItemTex\"/>\n";
  for (const Look& look : kItemLooks) {
    Write(std::string("Skins/TableRoom/Item") + look.name + ".xml", Frame(look.texture, look.frames));
    room += std::string("  <animation filename=\"Item") + look.name + ".xml\" resname=\"" + look.name + "\"/>\n";
  }
  room +=
      "</resources>\n"
      "<resources name=\"Bank\"><texture filename=\"BankTex.png\" resname=\"BankTex\"/></resources>\n"
      "<resources name=\"MsgDlg\"><texture filename=\"Message.png\" resname=\"Message\"/>" +
      MessageAnimations() + "</resources>\n"
      "<resources name=\"Templet\">\n"
      "  <texture filename=\"RoomTex.png\" resname=\"RoomTex_c\"/>\n"
      "  <texture filename=\"DialogTex.png\" resname=\"DialogTex\"/>\n"
      "  <texture filename=\"BankTex.png\" resname=\"BankTex\"/>\n"
      "  <texture filename=\"Message.png\" resname=\"Message\"/>\n"
      "</resources>\n";
  for (const char* a : kMessageAnimations) Write(std::string("Skins/TableRoom/Msg") + a + ".xml", Frame("MsgDlg.Message", 4));
  Write("Skins/TableRoom/Index.xml", room);

  for (const char* list : kMicsLists) {
    WritePng(std::string("Theme/Mics/") + list + ".png", 4, 4, 0xFF808080);
    std::string images = "<Image Name=\"Whole\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"4\"/>";
    if (std::string(list) == "TipBackground") {
      for (const char* part : {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"})
        images += std::string("<Image Name=\"") + part + "\" XPos=\"0\" YPos=\"0\" Width=\"1\" Height=\"1\"/>";
    }
    Write(std::string("Theme/Mics/") + list + ".xml", std::string("<List Name=\"") + list + "\" Imagefile=\"" + list +
                                                           ".png\" RelativePath=\"1\">" + images + "</List>");
  }
  Write("Theme/defaultlevels.xml",
        "<levels><levelavatar>"
        "<level min=\"-\" max=\"99\" name=\"A\"/><level min=\"100\" max=\"+\" name=\"B\"/>"
        "</levelavatar></levels>");
  Write("Area/RoomToolBar/RoomToolBar.xml", "<RoomToolBar><Button name=\"bank\"/></RoomToolBar>");
  fs::create_directories(Path("Users"));
  fs::create_directories(Path("Games"));
}

FixtureTree::~FixtureTree() {
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

void FixtureTree::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string FixtureTree::Read(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FixtureTree::Exists(const std::string& relative) const { return fs::exists(Path(relative)); }

void FixtureTree::WritePng(const std::string& relative, int width, int height, uint32_t argb) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  engine::WritePngFile(f, pixels.data(), width, width, height, true);
  std::fclose(f);
}

void FixtureTree::SetVariables() const {
  namespace env = platform::env;
  env::Set("ZK_ENVAR_DIR_WORK", root_);
  env::Set("ZK_ENVAR_DIR_BINARY", BuiltWorkDir() + "/Bin");
  env::Set("ZK_ENVAR_DIR_AREA", Path("Area"));
  env::Set("ZK_ENVAR_DIR_USER", Path("Users"));
  env::Set("ZK_ENVAR_DIR_GAME", Path("Games"));
  env::Set("ZK_ENVAR_DIR_SKIN", Path("Skins"));
  env::Set("ZK_ENVAR_DIR_THEME", Path("Theme"));
}

}  // namespace room_test
