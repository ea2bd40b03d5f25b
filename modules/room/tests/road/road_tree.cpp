#include "road_tree.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image/image_codecs.h"
#include "lobby_skins.h"
#include "skin_keys.h"

namespace room_road {

namespace fs = std::filesystem;

namespace {

struct Fail {
  std::string why;
};

// A file of the tree's own (a hard link to the work tree's goes first).
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  fs::remove(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw Fail{"cannot write " + path.string()};
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WritePng(const fs::path& path, int width, int height, uint32_t argb) {
  fs::create_directories(path.parent_path());
  fs::remove(path);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw Fail{"cannot write " + path.string()};
  const bool ok = engine::WritePngFile(f, pixels.data(), width, width, height, true);
  std::fclose(f);
  if (!ok) throw Fail{"cannot encode " + path.string()};
}

// The work tree's files into the tree: hard links where the file system
// allows (the platform layer loads modules only from inside the program's
// tree, so no symbolic links), copies elsewhere. Existing files stay; the
// work tree's logs stay out (the tree's programs write their own).
void Mirror(const fs::path& work, const fs::path& tree) {
  for (auto it = fs::recursive_directory_iterator(work); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path at = tree / fs::relative(it->path(), work);
    if (it->is_directory()) {
      fs::create_directories(at);
    } else if (it->path().extension() != ".log" && !fs::exists(at)) {
      std::error_code linked;
      fs::create_hard_link(it->path(), at, linked);
      if (linked) fs::copy_file(it->path(), at);
    }
  }
}

// The animation text of `frames` frames of a texture's rectangle.
std::string Frames(const std::string& texture, int width, int height, int frames) {
  std::string text = "<animation>";
  for (int i = 0; i < frames; ++i) {
    text += "<aniframe texture=\"" + texture + "\" rectangle=\"0,0," + std::to_string(width) + "," +
            std::to_string(height) + "\" alpha=\"255\"/>";
  }
  return text + "</animation>";
}

// The lobby window's looks: Skins/Lobby and the area's ToolBar folder of
// their own, the looks missing from the assets' Interface skin added to it
// as groups of their own.
void WriteLobbyLooks(const fs::path& tree) {
  const fs::path iface = tree / "Skins/Interface";
  std::string index = Read(iface / "Index.xml");
  std::string added;
  std::vector<std::pair<fs::path, std::string>> own;  // folder, its index groups
  for (const lobby_test::LookScope& skin : lobby_test::FrameLooks()) {
    const bool shared = skin.scope == "Interface" || skin.scope == "MsgDlg";
    const fs::path folder = shared ? iface : skin.scope == "Default" ? tree / "Skins/Lobby" : tree / kRoadArea / "ToolBar";
    WritePng(folder / "road.png", 16, 16, skin.scope == "Default" ? 0xFF2A4A6Au : 0xFF5A7A9Au);
    std::string group = "<resources name=\"" + skin.scope + "\"><texture filename=\"road.png\" resname=\"RoadTex\"/>";
    for (const std::string& look : skin.looks) {
      if (shared && index.find("resname=\"" + look + "\"") != std::string::npos) continue;
      const std::string file = "road_" + skin.scope + "_" + look + ".xml";
      group += "<animation filename=\"" + file + "\" resname=\"" + look + "\"/>";
      Write(folder / file, Frames(skin.scope + ".RoadTex", 16, 16, lobby_test::LookFrames(skin.scope, look)));
    }
    group += "</resources>\n";
    if (shared) {
      added += group;
    } else {
      own.emplace_back(folder, group);
    }
  }
  if (index.find("RoadTex") == std::string::npos) Write(iface / "Index.xml", index + "\n" + added);
  for (const auto& [folder, group] : own) Write(folder / "Index.xml", "<?xml version=\"1.0\"?>\n" + group);
}

// The login panel's looks: one animation per key of the module.
void WriteLoginLooks(const fs::path& tree) {
  const fs::path folder = tree / "Skins/SignInPanel";
  WritePng(folder / "Parts.png", 400, 160, 0xFF3060A0u);
  std::string index = "<?xml version=\"1.0\"?>\n<resources name=\"SignInPanel\">\n"
                      "  <texture filename=\"Parts.png\" resname=\"Parts\"/>\n";
  for (const signin_test::SkinKey& key : signin_test::LoginSkinKeys()) {
    const std::string name = std::string(key.name).substr(std::strlen("SignInPanel."));
    Write(folder / (name + ".xml"), Frames("SignInPanel.Parts", key.width, key.height, key.frames));
    index += "  <animation filename=\"" + name + ".xml\" resname=\"" + name + "\"/>\n";
  }
  Write(folder / "Index.xml", index + "</resources>\n");
}

// The catalogue panel's background and image lists.
void WriteCatalogLooks(const fs::path& tree) {
  for (const char* list : {"TreeView", "ScrollBar", "ScrollBar_1"}) {
    WritePng(tree / "Theme/Mics" / (std::string(list) + ".png"), 4, 4, 0xFF808080u);
    Write(tree / "Theme/Mics" / (std::string(list) + ".xml"),
          std::string("<List Name=\"") + list + "\" Imagefile=\"" + list +
              ".png\" RelativePath=\"1\"><Image Name=\"Whole\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"4\"/></List>");
  }
  const fs::path folder = tree / "Skins/GameCatalog";
  WritePng(folder / "Tree.png", 12, 12, 0xFFE8EEF4u);
  std::string frames = "<animation>";
  for (int i = 0; i < 9; ++i) {
    frames += "<aniframe texture=\"Default.TreeTex\" rectangle=\"" + std::to_string(i % 3 * 4) + "," +
              std::to_string(i / 3 * 4) + ",4,4\" alpha=\"255\"/>";
  }
  Write(folder / "TreeStyle.xml", frames + "</animation>");
  Write(folder / "Index.xml",
        "<?xml version=\"1.0\"?>\n<resources name=\"Default\">\n"
        "  <texture filename=\"Tree.png\" resname=\"TreeTex\"/>\n"
        "  <animation filename=\"TreeStyle.xml\" resname=\"TreeStyle\"/>\n</resources>\n");
}

// A file of the work tree's put at `at` in place of what is there.
void Replace(const fs::path& from, const fs::path& at) {
  if (!fs::exists(from)) throw Fail{"no " + from.string()};
  fs::create_directories(at.parent_path());
  fs::remove(at);
  std::error_code linked;
  fs::create_hard_link(from, at, linked);
  if (linked) fs::copy_file(from, at);
}

// The game folder's program and channel library as the options ask. The
// folder's own files (the framework's looks and layout, PacketKit) serve
// the test game too.
void WriteGameFolder(const RoadTreeOptions& o, const fs::path& tree) {
  const fs::path folder = tree / "Games" / o.game_folder, work = fs::absolute(o.work);
  if (!o.test_game.empty()) {
    Replace(fs::absolute(o.test_game), folder / o.game_folder);
    const fs::path record = folder / kTestGameRecord;
    fs::remove(record);
    Write(folder / "FrameTest.env", "FRAME_TEST_RECORD=" + record.string() + "\n");
  }
  if (o.pipe_channel) Replace(work / "Bin/PipeChannel.so", folder / "PipeChannel.so");
}

// The area's toolbar file with the "Tips" of one button's entry taken out,
// so the room leaves that button out.
void WriteToolBarFile(const fs::path& work, const fs::path& tree) {
  const fs::path file = fs::path(kRoadArea) / "RoomToolBar/RoomToolBar.xml";
  std::string text = Read(work / file);
  // The button's entry, not the "更多功能" menu's item of the same command.
  const std::string command = "Command=\"" + std::to_string(kUntippedCommand) + "\"";
  size_t tips = std::string::npos;
  for (size_t at = text.find(command); at != std::string::npos && tips == std::string::npos;
       at = text.find(command, at + 1)) {
    const size_t found = text.find(" Tips=\"", at);
    if (found < text.find('>', at)) tips = found;
  }
  const size_t end = tips == std::string::npos ? tips : text.find('"', tips + 7);
  if (end == std::string::npos) throw Fail{"no tipped entry in " + (work / file).string()};
  text.erase(tips, end + 1 - tips);
  Write(tree / file, text);
}

void Fill(const RoadTreeOptions& o) {
  const fs::path work = fs::absolute(o.work), tree = fs::absolute(o.tree);
  if (!fs::exists(work / "Lobby")) throw Fail{"no Lobby in " + o.work};
  fs::create_directories(tree);
  Mirror(work, tree);
  // Packs are built again from the folders (the Interface skin changes).
  std::error_code ignored;
  fs::remove(tree / "Skins/Interface.skin", ignored);
  Write(tree / "BOOT.INI", "[CONFIG]\r\nAREAID=1\r\nAREATYPEID=0\r\n[INSIDE]\r\nbuild=1\r\n");
  const std::string port = std::to_string(o.login_port);
  Write(tree / kRoadArea / "AppConfig.xml",
        "<App areaid=\"1\" areatypeid=\"0\" areaname=\"演示大区\"><LobbyServer><Server id=\"1\" name=\"演示服务器\" "
        "ip=\"127.0.0.1\" port=\"" + port + "\" areaid=\"1\"/></LobbyServer></App>");
  Write(tree / kRoadArea / "Config/online.xml", "<o type='0'><totallevel show='1'/><gamelevel show='1'/></o>");
  WriteLobbyLooks(tree);
  WriteLoginLooks(tree);
  WriteCatalogLooks(tree);
  if (o.untipped_toolbar_entry) WriteToolBarFile(work, tree);
  WriteGameFolder(o, tree);
}

}  // namespace

bool WriteRoadTree(const RoadTreeOptions& options, std::string* error) {
  try {
    Fill(options);
    return true;
  } catch (const Fail& f) {
    *error = f.why;
  } catch (const fs::filesystem_error& e) {
    *error = e.what();
  }
  return false;
}

}  // namespace room_road
