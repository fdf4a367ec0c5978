/*
 * Supplies the POSIX build's operating-system services: the executable path from the
 * /proc/self/exe link, UTF-8 as the byte encoding, slash as the only separator, LF line breaks,
 * the local year and fopen.
 */
#include "TamoPlatform.h"

#include "TamoUtf8.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace Tamo::Platform {

std::string ExecutablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, for example where /proc is absent, the result is the empty
    // path.
    return ec ? std::string() : path.string();
}

std::u16string DecodeAnsiCodePage(const std::string &aBytes)
{
    return Utf8ToUtf16(aBytes);
}

bool AnsiCodePageIsUtf8()
{
    return true;
}

bool IsPathSeparator(char16_t aChar)
{
    return aChar == u'/';
}

std::u16string_view TextLineBreak()
{
    return u"\n";
}

int CurrentLocalYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts years from 1900.
    return local.tm_year + 1900;
}

std::FILE *OpenFileForReading(const std::filesystem::path &aPath)
{
    return std::fopen(aPath.c_str(), "rb");
}

} // namespace Tamo::Platform
