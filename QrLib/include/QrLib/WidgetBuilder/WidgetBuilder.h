// The elements made by one WidgetLayout::Build, found by name and by id, and
// the registry of element factories by type name.
//
// The builder makes engine elements, so it is a static library linked beside
// the engine of the program or module that uses it: the elements, the
// factories and the registry all belong to that binary's engine instance.
#pragma once

#include "QrLib/WidgetBuilder/WidgetDesc.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GUI;
class uiButton;
}  // namespace engine

namespace QrLib {

class WidgetBuilder {
 public:
  // Makes an element of a description, places it (under `parent` or under
  // the element of its parent id) and registers it; null when the element
  // could not be created.
  using Factory = engine::GUI* (*)(const WidgetDesc& desc, engine::GUI* parent, WidgetBuilder* builder);

  WidgetBuilder() = default;
  // Frees the indexes. Placed elements belong to their parents; an element
  // that was never placed (unknown parent id) and still has no parent is
  // deleted here.
  ~WidgetBuilder();
  WidgetBuilder(const WidgetBuilder&) = delete;
  WidgetBuilder& operator=(const WidgetBuilder&) = delete;

  // "GUI", "TextCtrl", "Button" and "PlayFace".
  static void RegisterDefaultTypes();
  // False, keeping the first factory, when the name is registered already.
  static bool RegisterType(const std::string& name, Factory factory);
  static Factory FindType(const std::string& name);

  engine::GUI* FindWidget(const std::string& name) const;
  // The element of that name when it is a uiButton; else null.
  engine::uiButton* FindButton(const std::string& name) const;
  engine::GUI* FindById(int32_t id) const;
  // The id an element was registered under; -1 when unknown.
  int32_t FindId(engine::GUI* element) const;
  // Refuses a used id (nothing recorded); after recording the id, refuses a
  // used name (the name keeps its first element).
  bool Register(const std::string& name, int32_t id, engine::GUI* element);

  // Placement of a new element: under `parent` for parent id 0, else under
  // the element registered under the parent id, at the description's
  // position, then sized. False (neither added nor sized) when the parent
  // is unknown or refuses the element.
  bool Place(engine::GUI* element, const WidgetDesc& desc, engine::GUI* parent);

  size_t Count() const { return by_id_.size(); }

 private:
  std::map<int32_t, engine::GUI*> by_id_;
  std::map<engine::GUI*, int32_t> by_element_;
  std::map<std::string, engine::GUI*> by_name_;
  std::vector<engine::GUI*> unplaced_;
};

}  // namespace QrLib
