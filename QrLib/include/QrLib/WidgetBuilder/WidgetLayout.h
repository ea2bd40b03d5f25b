// A widget layout file read into descriptions (document order, every element
// before its children), and the building of engine elements from them.
#pragma once

#include "QrLib/WidgetBuilder/WidgetDesc.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class GUI;
}

namespace QrLib {

class WidgetBuilder;

class WidgetLayout {
 public:
  WidgetLayout() = default;
  ~WidgetLayout() { Clear(); }
  WidgetLayout(const WidgetLayout&) = delete;
  WidgetLayout& operator=(const WidgetLayout&) = delete;

  // Appends the elements of a file (read through the platform's file
  // functions, so '\' paths work). False and no change when the file cannot
  // be read or parsed.
  bool LoadFile(const std::string& path);
  // The same for a text already in memory; `source` names it as the asker
  // of its looks.
  bool LoadText(const std::string& text, const std::string& source = {});
  // Makes a new builder in `out` and creates every element whose type has a
  // factory, in list order, under `parent`; a look the engine cannot find
  // is reported as asked by the element's layout file. Always true.
  bool Build(engine::GUI* parent, std::unique_ptr<WidgetBuilder>& out) const;
  void Clear() { descs_.clear(); }

  const std::deque<std::unique_ptr<WidgetDesc>>& Descs() const { return descs_; }

 private:
  void ReadElement(const TiXmlElement* element, const std::string& source);

  std::deque<std::unique_ptr<WidgetDesc>> descs_;
};

}  // namespace QrLib
