#pragma once

#include <string>

namespace Tamo {

/// The last path component without its last extension (path separators follow the platform).
std::u16string FileNameWithoutExt(const std::u16string &aPath);

} // namespace Tamo
