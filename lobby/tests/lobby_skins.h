// The skins a lobby of a test tree starts with: every look its window's
// elements are made from, each drawn from one small picture.
#pragma once

#include <fstream>

#include <string>
#include <vector>

namespace lobby_test {

inline void WriteSkinFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The looks the lobby window's elements are made from, by skin scope.
struct LookScope {
  std::string scope;
  std::vector<std::string> looks;
};
inline const std::vector<LookScope>& FrameLooks() {
  static const std::vector<LookScope> looks = {
      {"Interface", {"BtnMinimize", "BtnMaximize", "BtnRestore", "BtnClose", "FaceM"}},
      {"Default",
       {"HtmlViewBack", "InfoBtnDimondG", "InfoBtnEKey", "InfoBtnLock", "InfoBtnRose", "InfoBtnUnLock",
        "InforBarBack", "LabelBarActive", "LabelBarButton", "LabelBarNormal", "LabelBaseLine", "LabelBtnClose",
        "LobbyBGMaskStyle", "LobbyBGStyle", "LobbyStatusBar", "SkinButton", "SkinIndex", "SkinPanel",
        "SplitBtnHorzL", "SplitBtnHorzR", "TitleBarBodyBack", "TitleBarTopBack", "TreeStyle", "VipHint"}},
      {"ToolBar", {"ButtonMore", "Message", "NumberBack", "Number"}}};
  return looks;
}

// Skins/Interface, Skins/Lobby and the area's ToolBar folder of the tree,
// each look four frames of the picture `png` (16 x 16).
inline void WriteLobbySkins(const std::string& tree, const std::string& png, const std::string& area) {
  for (const LookScope& skin : FrameLooks()) {
    const std::string folder = tree + "/" +
                               (skin.scope == "Interface" ? std::string("Skins/Interface")
                                : skin.scope == "Default" ? std::string("Skins/Lobby")
                                                          : area + "/ToolBar") +
                               "/";
    WriteSkinFile(folder + "t.png", png);
    std::string index = "<resources name=\"" + skin.scope + "\"><texture filename=\"t.png\" resname=\"T\"/>";
    for (const std::string& look : skin.looks) {
      index += "<animation filename=\"" + look + ".xml\" resname=\"" + look + "\"/>";
      std::string frames;
      for (int i = 0; i < 4; ++i) {
        frames += "<aniframe texture=\"" + skin.scope + ".T\" rectangle=\"0,0,16,16\" alpha=\"255\"/>";
      }
      WriteSkinFile(folder + look + ".xml", "<animation>" + frames + "</animation>");
    }
    WriteSkinFile(folder + "Index.xml", index + "</resources>");
  }
}

}  // namespace lobby_test
