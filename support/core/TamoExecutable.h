#pragma once

#include <string>

namespace Tamo {

/// Full path of the running executable, in UTF-8.
std::string ExecutablePath();
/// The running executable's folder, ending with the platform's path separator.
std::string ExecutableFolder();

} // namespace Tamo
