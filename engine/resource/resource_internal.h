// Internals of the resource manager shared by its sources and the tests.
#pragma once

#include "engine/resource/missing_looks.h"
#include "engine/resource/resource_manager.h"

namespace engine::resource_detail {

// Lets the next GetResourceManager create a manager again after one was
// released (an engine instance otherwise has one manager in its life).
void AllowNewManager();

// 1 for a file name of an index that stays inside its folder: not empty, no
// drive, no leading separator, no ".." component.
bool IsContainedFileName(const char* name);

// The directory part of a path, up to and including the last separator.
std::string DirectoryPrefix(const char* path);

// The looks this engine instance reported missing; a new manager starts
// with none.
MissingLookNames& ReportedLooks();

}  // namespace engine::resource_detail
