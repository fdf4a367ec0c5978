#pragma once

// The few operating-system services the pure support needs. Each platform has
// its own implementation file (TamoPlatformPosix.cpp, TamoPlatformWindows.cpp);
// CMake builds exactly one of them.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace Tamo::Platform {

/// Full path of the running executable, in UTF-8.
std::string ExecutablePath();
/// Decodes bytes that carry no byte-order mark: the ANSI code page on Windows, UTF-8 elsewhere.
std::u16string DecodeAnsiCodePage(const std::string &aBytes);
/// True where DecodeAnsiCodePage is Utf8ToUtf16, so that such bytes may also be
/// decoded piece by piece with AppendUtf8AsUtf16.
bool AnsiCodePageIsUtf8();
/// True for the characters that end a folder in a path.
bool IsPathSeparator(char16_t aChar);
/// The line break of the platform's text files and editors: CR LF on Windows, LF elsewhere.
std::u16string_view TextLineBreak();
/// The year of today's local date.
int CurrentLocalYear();
/// Opens a file for reading bytes (std::fopen's "rb"), whatever characters its name holds.
std::FILE *OpenFileForReading(const std::filesystem::path &aPath);

} // namespace Tamo::Platform
