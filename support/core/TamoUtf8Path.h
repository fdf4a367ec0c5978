#pragma once

// File names held as UTF-8 strings on every platform, and the paths the C++ library
// opens them by. (A path made from a plain std::string reads the ANSI code page on
// Windows, where names beyond it would be lost.)

#include <filesystem>
#include <string>

namespace Tamo {

/// The path of a UTF-8 file name.
std::filesystem::path Utf8Path(const std::string &aName);
/// A path's name as UTF-8.
std::string PathUtf8(const std::filesystem::path &aPath);

} // namespace Tamo
