// A test profile of the client engine line that sets only its version word.
#pragma once

namespace engine {

struct ClientProfile : ClientProfileDefaults {
  static constexpr DWORD kVersionWord = 0x02090000;
};

}  // namespace engine
