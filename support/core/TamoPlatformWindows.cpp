/*
 * Supplies the Windows build's operating-system services through the wide-character Win32 calls,
 * so names beyond the ANSI code page keep their characters: module path, code-page decoding,
 * separators, CR LF and the local year.
 */
#include "TamoPlatform.h"

#include "TamoUtf8Path.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include <windows.h>

namespace Tamo::Platform {

std::string ExecutablePath()
{
    // The buffer has room for the longest extended-length path, and len excludes the terminator,
    // so the resize trims the buffer to the name.
    std::wstring buffer(32768, L'\0');
    const DWORD len = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(len);
    return PathUtf8(std::filesystem::path(buffer));
}

std::u16string DecodeAnsiCodePage(const std::string &aBytes)
{
    if (aBytes.empty())
        return {};
    // The first call gets no output buffer and only measures the units needed; the second call
    // fills exactly that many.
    const int len =
        MultiByteToWideChar(CP_ACP, 0, aBytes.data(), static_cast<int>(aBytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(len), u'\0');
    MultiByteToWideChar(CP_ACP, 0, aBytes.data(), static_cast<int>(aBytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), len);
    return out;
}

bool AnsiCodePageIsUtf8()
{
    // Even with the UTF-8 code page the system's decoder is not ours.
    return false;
}

bool IsPathSeparator(char16_t aChar)
{
    // The colon counts as a separator too, so "C:name" yields the name after the drive.
    return aChar == u'\\' || aChar == u'/' || aChar == u':';
}

std::u16string_view TextLineBreak()
{
    return u"\r\n";
}

int CurrentLocalYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return local.tm_year + 1900;
}

std::FILE *OpenFileForReading(const std::filesystem::path &aPath)
{
    return _wfopen(aPath.c_str(), L"rb");
}

} // namespace Tamo::Platform
