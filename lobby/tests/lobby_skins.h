// The skins a lobby of a test tree starts with: every look its window's
// elements are made from, each drawn from one small picture.
#pragma once

#include "test_support.h"

#include <string>
#include <vector>

namespace lobby_test {

// Skins/Interface ("Interface.*") and Skins/Lobby ("Default.*") of the tree,
// and the area's toolbar index, from the picture `png`.
inline void WriteLobbySkins(const std::string& tree, const std::string& png, const std::string& area) {
  struct Skin {
    std::string folder, scope;
    std::vector<std::string> looks;
  };
  const Skin skins[] = {
      {"Skins/Interface", "Interface", {"BtnMinimize", "BtnMaximize", "BtnRestore", "BtnClose", "FaceM"}},
      {"Skins/Lobby",
       "Default",
       {"HtmlViewBack", "InfoBtnDimondG", "InfoBtnEKey", "InfoBtnLock", "InfoBtnRose", "InfoBtnUnLock",
        "InforBarBack", "LabelBarActive", "LabelBarButton", "LabelBarNormal", "LabelBaseLine", "LabelBtnClose",
        "LobbyBGMaskStyle", "LobbyBGStyle", "LobbyStatusBar", "SkinButton", "SkinIndex", "SkinPanel",
        "SplitBtnHorzL", "SplitBtnHorzR", "TitleBarBodyBack", "TitleBarTopBack", "TreeStyle", "VipHint"}},
      {area + "/ToolBar", "ToolBar", {"ButtonMore", "Message", "NumberBack", "Number"}}};
  for (const Skin& skin : skins) {
    const std::string folder = tree + "/" + skin.folder + "/";
    outside_test::WriteFile(folder + "t.png", png);
    std::string index = "<resources name=\"" + skin.scope + "\"><texture filename=\"t.png\" resname=\"T\"/>";
    for (const std::string& look : skin.looks) {
      index += "<animation filename=\"" + look + ".xml\" resname=\"" + look + "\"/>";
      std::string frames;
      for (int i = 0; i < 4; ++i) {
        frames += "<aniframe texture=\"" + skin.scope + ".T\" rectangle=\"0,0,16,16\" alpha=\"255\"/>";
      }
      outside_test::WriteFile(folder + look + ".xml", "<animation>" + frames + "</animation>");
    }
    outside_test::WriteFile(folder + "Index.xml", index + "</resources>");
  }
}

}  // namespace lobby_test
