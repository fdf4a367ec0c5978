#pragma once

// The two places where the command line meets the operating system's standard
// streams. Each platform has its own file (StandardStreamsPosix.cpp,
// StandardStreamsWindows.cpp); CMake builds one of them.

#include <cstdint>

/// Prepares standard input and output for raw bytes. Off Windows a closed pipe is then
/// reported as a failed write instead of ending the process; on Windows both streams
/// switch to binary mode, so that no line break is rewritten.
void PrepareStandardStreams();

/// The size of standard input when it is a regular file (a file redirected into the
/// program), 0 when it is not or the size is unknown.
std::uint64_t StandardInputFileSize();
