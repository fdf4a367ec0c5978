#pragma once

// The handlers of fatal signals behind the crash reporter. Each platform has its own
// file (FatalSignalsPosix.cpp, FatalSignalsWindows.cpp); CMake builds one of them.

namespace CrashReporter {

/// Installs handlers of the fatal signals that append a stack trace to aLogPath where
/// the platform can do that safely, then end the process with the signal's default
/// action. aLogPath must stay valid and unchanged for the life of the process.
void InstallFatalSignalHandlers(const char *aLogPath);

} // namespace CrashReporter
