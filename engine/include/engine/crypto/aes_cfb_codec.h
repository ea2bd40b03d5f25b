// The engine's cipher helper is the protocol's codec (AES-CFB128, MD5, RC4 as
// hex text), one class for the whole system; the engine adds nothing to it.
#pragma once

#include "protocol/aes_cfb_codec.h"
