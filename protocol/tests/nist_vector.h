// The NIST SP 800-38A vector 000102...0f as the protocol vector.
#pragma once

#include "common/settings.h"
#include "common/testing/settings_scope.h"

using common::testing::SettingsScope;

inline common::ProtocolSettings NistVectorSettings() {
  common::ProtocolSettings s = common::DefaultSettings();
  for (int i = 0; i < 16; ++i) s.init_vector[i] = static_cast<uint8_t>(i);
  return s;
}
