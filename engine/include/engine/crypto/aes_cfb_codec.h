// The engine's cipher helper is the system's codec in common/ (AES-CFB128, MD5, RC4 as
// hex text), one class for the whole system; the engine adds nothing to it.
#pragma once

#include "common/aes_cfb_codec.h"
