// Build 2.20.0 (20110331) of the engine, as the billiards client carries it:
// the core's start, shell and codes with the replacements it takes
// (add_client_engine's TAKES), its shells driving themselves.
#pragma once

namespace engine {

struct ClientProfile : ClientProfileDefaults {
  static constexpr DWORD kVersionWord = 0x00020014;
  static constexpr int kVersionLine[4] = {2, 20, 0, 20110331};
};

}  // namespace engine
