// Internals of this generation's resource manager shared with the tests.
#pragma once

namespace tilematch::engine::resource_testing {

// Lets the next GetResourceManager initialise a manager again after one was
// released (a process otherwise has one manager in its life).
void AllowNewManager();

}  // namespace tilematch::engine::resource_testing
