/*
 * Keeps the factories by type name in one registry shared by all builders, and the elements of one
 * build in lookups by name, id and element. A factory has the builder place its new element under
 * a parent and then register it. Parents are searched among the ids registered so far, so they
 * must be built before their children. Attached elements are left to their parents; the builder
 * deletes those that never got one.
 */
#include "QrLib/WidgetBuilder/WidgetBuilder.h"

#include "engine/controls/button.h"
#include "engine/gui/gui.h"

namespace QrLib {

namespace {

// The factory registry of this binary, filled at module start.
std::map<std::string, WidgetBuilder::Factory>& Registry() {
  // Constructed on first use, so a registration made while another source file's statics are
  // initialised finds it ready.
  static std::map<std::string, WidgetBuilder::Factory> registry;
  return registry;
}

}  // namespace

WidgetBuilder::~WidgetBuilder() {
  // An element that gained a parent after Place had failed is left to that parent.
  for (engine::GUI* element : unplaced_) {
    if (!element->GetParent()) delete element;
  }
}

bool WidgetBuilder::RegisterType(const std::string& name, Factory factory) {
  if (!factory) return false;
  return Registry().emplace(name, factory).second;
}

WidgetBuilder::Factory WidgetBuilder::FindType(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

engine::GUI* WidgetBuilder::FindWidget(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

engine::uiButton* WidgetBuilder::FindButton(const std::string& name) const {
  engine::GUI* element = FindWidget(name);
  return element && element->IsKindOf(&engine::uiButton::kTypeInfo) ? static_cast<engine::uiButton*>(element)
                                                                      : nullptr;
}

engine::GUI* WidgetBuilder::FindById(int32_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

int32_t WidgetBuilder::FindId(engine::GUI* element) const {
  auto it = by_element_.find(element);
  return it == by_element_.end() ? -1 : it->second;
}

// A taken id leaves all three maps unchanged. A taken name keeps its first element; the new one
// can then be found by id, although the result is false.
bool WidgetBuilder::Register(const std::string& name, int32_t id, engine::GUI* element) {
  if (by_id_.count(id)) return false;
  by_id_.emplace(id, element);
  by_element_.emplace(element, id);
  return by_name_.emplace(name, element).second;
}

bool WidgetBuilder::Place(engine::GUI* element, const WidgetDesc& desc, engine::GUI* parent) {
  // Id 0 stands for the given parent, so an element registered under id 0 cannot be chosen as
  // holder.
  engine::GUI* holder = desc.parentId == 0 ? parent : FindById(desc.parentId);
  if (!holder || !holder->AddChild(element, desc.x, desc.y)) {
    unplaced_.push_back(element);
    return false;
  }
  element->SetSize(desc.width, desc.height);
  return true;
}

}  // namespace QrLib
