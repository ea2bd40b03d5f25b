// The MD5 digest of a whole file, over common/crypto's MD5.
#pragma once

#include <string>

namespace update::qrlib {

// 32 lower-case hexadecimal digits of the file's MD5 (system path); ""
// when it cannot be opened.
std::string FileMd5(const std::string& path);

}  // namespace update::qrlib
