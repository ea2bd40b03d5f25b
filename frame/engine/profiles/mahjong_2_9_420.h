// Build 2.9.420 of the client engine line, as the mahjong client carries it.
#pragma once

namespace engine {

struct ClientProfile : ClientProfileDefaults {
  static constexpr DWORD kVersionWord = 0x020901A4;
};

}  // namespace engine
