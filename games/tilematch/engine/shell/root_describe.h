// Desktop automation's view of started roots: the describe hook is
// registered while at least one root runs.
#pragma once

namespace tilematch::engine {

class uiRoot;

// Called by uiRoot::Start and uiRoot::Release.
void AddRootDescribe(const uiRoot* root);
void RemoveRootDescribe(const uiRoot* root);

}  // namespace tilematch::engine
