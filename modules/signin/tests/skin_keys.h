// Every skin key of the login module (the dialog and its areas), with the
// size and frame count the tests give it.
#pragma once

#include <cstdint>
#include <vector>

namespace signin_test {

struct SkinKey {
  const char* name;
  int32_t width, height, frames;
};
const std::vector<SkinKey>& LoginSkinKeys();

}  // namespace signin_test
