/*
 * Installs a POSIX handler for five fatal signals that appends the signal's name and a raw
 * backtrace to the log file, then lets the signal end the process with its default action.
 * InstallFatalSignalHandlers stores the path and warms up backtrace before any handler can run;
 * the handler then only opens, writes and closes the file.
 */
#include "FatalSignals.h"

#include <csignal>
#include <cstddef>
#include <initializer_list>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace CrashReporter {

namespace {

const char *gLogPath = nullptr;

void WriteAll(int aFd, const char *aText)
{
    size_t length = 0;
    // The length is counted by hand, without a library call.
    while (aText[length])
        ++length;
    // write may take only part of the text; the loop goes on with the rest and gives up on an
    // error or a zero write.
    while (length > 0) {
        const ssize_t written = ::write(aFd, aText, length);
        if (written <= 0)
            return;
        aText += written;
        length -= static_cast<size_t>(written);
    }
}

extern "C" void FatalSignalHandler(int aSignal)
{
    // Only async-signal-safe calls from here on (backtrace was warmed up at install time).
    const int fd = ::open(gLogPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        // Only these five signals are installed, so any signal not matched above is SIGBUS.
        const char *name = aSignal == SIGSEGV   ? "SIGSEGV"
                           : aSignal == SIGABRT ? "SIGABRT"
                           : aSignal == SIGFPE  ? "SIGFPE"
                           : aSignal == SIGILL  ? "SIGILL"
                                                : "SIGBUS";
        WriteAll(fd, "\n=== Fatal signal ");
        WriteAll(fd, name);
        WriteAll(fd, " ===\n");
        void *frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // Restoring the default and raising again ends the process as the signal would have, with a
    // core dump where the system makes one.
    std::signal(aSignal, SIG_DFL);
    std::raise(aSignal);
}

} // namespace

void InstallFatalSignalHandlers(const char *aLogPath)
{
    gLogPath = aLogPath;
    // The first backtrace() loads its unwinder, which allocates; do it now, not in the handler.
    void *warmUp[4];
    ::backtrace(warmUp, 4);
    struct sigaction action = {};
    action.sa_handler = FatalSignalHandler;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action as the handler starts, so a second fault inside it
    // ends the process instead of re-entering.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        sigaction(signal, &action, nullptr);
}

} // namespace CrashReporter
