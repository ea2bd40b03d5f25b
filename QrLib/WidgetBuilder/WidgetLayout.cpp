/*
 * Reads layout XML into a flat list of descriptions and builds engine elements from it. Each
 * element is listed ahead of those nested in it and Build keeps that order, so a parent is made
 * before nested children that name its id. Nesting decides only the order; ParentID decides the
 * actual parent. Loads append to the list, and Build leaves it unchanged.
 */
#include "QrLib/WidgetBuilder/WidgetLayout.h"

#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "engine/resource/missing_looks.h"
#include "platform/kernel/file.h"

#include <tinyxml.h>

namespace QrLib {

bool WidgetLayout::LoadFile(const std::string& path) {
  std::string text;
  if (!platform::ReadWholeFile(path, &text)) return false;
  return LoadText(text, path);
}

bool WidgetLayout::LoadText(const std::string& text, const std::string& source) {
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);  // the declaration or a BOM decides
  // Checked before any element is read, so text that fails to parse adds no descriptions.
  if (doc.Error()) return false;
  const TiXmlElement* root = doc.RootElement();
  if (!root) return false;
  // The first "UI" child of the root and every element after it.
  for (const TiXmlElement* e = root->FirstChildElement("UI"); e; e = e->NextSiblingElement()) ReadElement(e, source);
  return true;
}

void WidgetLayout::ReadElement(const TiXmlElement* element, const std::string& source) {
  auto desc = std::make_unique<WidgetDesc>();
  desc->Read(element);
  desc->source = source;
  descs_.push_back(std::move(desc));
  for (const TiXmlElement* e = element->FirstChildElement("UI"); e; e = e->NextSiblingElement()) ReadElement(e, source);
}

bool WidgetLayout::Build(engine::GUI* parent, std::unique_ptr<WidgetBuilder>& out) const {
  // Replacing the caller's builder destroys the old one, along with its elements that never got a
  // parent.
  out = std::make_unique<WidgetBuilder>();
  for (const auto& desc : descs_) {
    const engine::LookRequester asking("", desc->source.c_str());
    // Unknown types and failed factories are passed over, and the result is true either way.
    if (WidgetBuilder::Factory factory = WidgetBuilder::FindType(desc->type)) factory(*desc, parent, out.get());
  }
  return true;
}

}  // namespace QrLib
