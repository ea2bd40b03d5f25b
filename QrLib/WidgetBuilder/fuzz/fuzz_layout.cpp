// Widget layout files from outside (skin folders): read into descriptions
// and built into engine elements under a parent of their own, which takes
// them away with it.
#include <memory>
#include <string>
#include <vector>

#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "QrLib/WidgetBuilder/WidgetLayout.h"
#include "engine/gui/gui.h"
#include "platform/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The initialiser of a static runs once per process, so the types are registered before the
  // first Build and not again for each input.
  static const bool types = (QrLib::WidgetBuilder::RegisterDefaultTypes(), true);
  (void)types;
  QrLib::WidgetLayout layout;
  // The size is passed because the input carries no closing zero byte.
  if (!layout.LoadText(std::string(reinterpret_cast<const char*>(data), size), "Fuzz.xml")) return 0;
  for (const auto& desc : layout.Descs()) desc->GetProperty("Render");
  engine::GUI parent;
  if (!parent.Create("Room", 800, 600, nullptr, 0)) return 0;
  // Declared after parent and so destroyed before it: the builder first deletes elements without a
  // parent, then parent goes with the attached ones.
  std::unique_ptr<QrLib::WidgetBuilder> built;
  layout.Build(&parent, built);
  if (built) {
    // With the first seed both lookups are for the same element; the second seed has an id 1 but
    // no "Desk".
    built->FindWidget("Desk");
    built->FindById(1);
  }
  return 0;
}

namespace {

std::string Ui(const std::string& type, const std::string& name, int parent, int id, const std::string& position,
               const std::string& size, const std::string& inner = "") {
  // Values go in unescaped, so a double quote inside one would end its attribute early.
  return "<UI Type=\"" + type + "\" Name=\"" + name + "\" ParentName=\"\" ParentID=\"" + std::to_string(parent) +
         "\" ID=\"" + std::to_string(id) + "\" Position=\"" + position + "\" Size=\"" + size + "\">" + inner + "</UI>";
}
std::string Property(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

}  // namespace

// The first seed has children placed through ParentID 1, an id used twice (Dup is placed, but 2
// still finds Chair0), a parent id 99 that no element has, and a type without a factory. In the
// second, position "-5" lacks a comma and leaves x and y as they were, A's width is cut to
// 2147483647, and B is placed in A but not registered, as both have id 1.
std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<Layout>" +
          Ui("PlayFace", "Desk", 0, 1, "10,20", "300,200",
             Property("Render", "1") + Ui("PlayFace", "Chair0", 1, 2, "5,6", "40,50") +
                 Ui("PlayFace", "Chair1", 1, 3, "60,6", "40,50", Property("Render", "0"))) +
          Ui("TextCtrl", "BoxSize", 0, 4, "0,0", "80,16",
             Property("TextColor", "0xFF00FF") + Property("TextAlign", "1,0") + Property("AutoSize", "0")) +
          Ui("Button", "Start", 0, 5, "1,1", "10,10", Property("Animation", "NoSuchLook")) +
          Ui("PlayFace", "Dup", 1, 2, "100,100", "7,8") + Ui("PlayFace", "Lost", 99, 8, "3,3", "30,30") +
          Ui("Unknown", "X", 0, 9, "0,0", "1,1") + Ui("PlayFace", "", 0, 10, "0,0", "1,1") + "</Layout>",
      "<Layout>" + Ui("GUI", "A", 0, 1, "-5", "99999999999,-1") + Ui("GUI", "B", 1, 1, "", "") + "</Layout>",
  };
}
