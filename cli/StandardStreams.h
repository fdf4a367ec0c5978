#pragma once

// The places where the command line meets the operating system's standard
// streams. Each platform has its own file (StandardStreamsPosix.cpp,
// StandardStreamsWindows.cpp); CMake builds one of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Prepares standard input and output for raw bytes. Off Windows a closed pipe is then
/// reported as a failed write instead of ending the process; on Windows both streams
/// switch to binary mode, so that no line break is rewritten.
void PrepareStandardStreams();

/// The size of standard input when it is a regular file (a file redirected into the
/// program), 0 when it is not or the size is unknown.
std::uint64_t StandardInputFileSize();

/// The program's arguments in UTF-8, argv[0] first. Windows hands main() its arguments in
/// the ANSI code page, which loses file names beyond it: there they are read again, wide.
std::vector<std::string> CommandLineArguments(int aArgc, char **aArgv);

/// Advises the system that the aSize bytes at aData, a large buffer about to be filled,
/// are best held in large pages: a text of megabytes then costs a few hundred page faults
/// instead of thousands. Only a hint; nothing where the system has no such pages.
void AdviseLargeBuffer(void *aData, std::size_t aSize);
