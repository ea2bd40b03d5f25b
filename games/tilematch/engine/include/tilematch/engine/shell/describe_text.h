// What desktop automation reads as the text of an element kind that is
// neither a text nor an edit control (a game's own element, say).
#pragma once

#include <string>

namespace tilematch::engine {

class GUI;
struct TypeInfo;

// Elements of `kind` (or derived from it) describe `text(element)`; a
// second call for the same kind replaces the first.
void SetDescribedText(const TypeInfo* kind, std::string (*text)(GUI* element));

}  // namespace tilematch::engine
